// Turns the raw measurements of run.sh into the Markdown table of the README.
//
//   summarise RESULTS
//
// RESULTS/sizes.tsv: "kind stripped_bytes". For each session (bare, desktop) RESULTS/SESSION/:
// startup.tsv "kind wall_ms cpu_ms peak_rss_kib fingerprint" per run; instructions.tsv "kind
// main_thread all_threads"; and for the desktop session response.txt, one latency in ms per
// click or "timeout".
//
// A kind's expected frame is the one most of its starts ended with; a start that settled on
// another frame is not counted, and the table says how many there were.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kKinds[] = {"program", "baseline", "caret", "empty"};
// The two plain windows the program is measured against.
const char* const kPlain[] = {"baseline", "caret"};
const char* const kSessions[] = {"bare", "desktop"};

struct Runs {
    std::vector<double> wall, cpu, rssMiB;
};

struct Instructions {
    double main = 0, all = 0;
};

struct Session {
    std::map<std::string, Runs> runs;
    std::map<std::string, Instructions> instructions;
    std::map<std::string, int> otherFrames; // starts that settled on another frame than expected
};

// Linear interpolation between the closest ranks.
double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double position = q * (values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (position - below) * (values[above] - values[below]);
}

double median(const std::vector<double>& values)
{
    return quantile(values, 0.5);
}

std::string spread(const std::vector<double>& values, const char* format)
{
    char text[128];
    std::snprintf(text, sizeof text, format, median(values), quantile(values, 0.25), quantile(values, 0.75));
    return text;
}

double ratio(double numerator, double denominator)
{
    return denominator > 0 ? numerator / denominator : 0;
}

// The 95 % interval of the ratio of two medians, by resampling each set of starts on its own
// (percentile bootstrap, a fixed start value so that the table repeats).
std::pair<double, double> ratioInterval(const std::vector<double>& numerator, const std::vector<double>& denominator)
{
    constexpr int kResamples = 4000;
    std::mt19937 random(20261223);
    const auto resampledMedian = [&](const std::vector<double>& values) {
        std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
        std::vector<double> drawn(values.size());
        for (double& value : drawn)
            value = values[pick(random)];
        return median(drawn);
    };
    std::vector<double> ratios;
    ratios.reserve(kResamples);
    for (int i = 0; i < kResamples; ++i)
        ratios.push_back(ratio(resampledMedian(numerator), resampledMedian(denominator)));
    return {quantile(ratios, 0.025), quantile(ratios, 0.975)};
}

const char* verdict(bool met)
{
    return met ? "met" : "**missed**";
}

Session readSession(const std::string& folder)
{
    Session session;
    struct Start {
        std::string kind, frame;
        double wall, cpu, rssKiB;
    };
    std::vector<Start> starts;
    std::map<std::string, std::map<std::string, int>> frames;
    std::ifstream startup(folder + "/startup.tsv");
    for (std::string line; std::getline(startup, line);) {
        std::istringstream fields(line);
        Start start;
        if (fields >> start.kind >> start.wall >> start.cpu >> start.rssKiB >> start.frame) {
            ++frames[start.kind][start.frame];
            starts.push_back(start);
        }
    }
    std::map<std::string, std::string> expected;
    for (const auto& [kind, counted] : frames)
        expected[kind] = std::max_element(counted.begin(), counted.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                         })->first;
    for (const Start& start : starts) {
        if (start.frame != expected[start.kind]) {
            ++session.otherFrames[start.kind];
            continue;
        }
        Runs& r = session.runs[start.kind];
        r.wall.push_back(start.wall);
        r.cpu.push_back(start.cpu);
        r.rssMiB.push_back(start.rssKiB / 1024);
    }
    std::ifstream instructions(folder + "/instructions.tsv");
    for (std::string kind; instructions >> kind;) {
        Instructions& counted = session.instructions[kind];
        instructions >> counted.main >> counted.all;
    }
    return session;
}

void printRunsRow(const char* name, const Session& session, std::vector<double> Runs::*field, const char* format)
{
    std::printf("| %s |", name);
    for (const char* kind : kKinds)
        std::printf(" %s |", spread(session.runs.at(kind).*field, format).c_str());
    const std::vector<double>& program = session.runs.at("program").*field;
    for (const char* plain : kPlain) {
        const std::vector<double>& other = session.runs.at(plain).*field;
        const auto [low, high] = ratioInterval(program, other);
        std::printf(" %.3f (%.3f–%.3f) |", ratio(median(program), median(other)), low, high);
    }
    std::printf("\n");
}

void printInstructionsRow(const char* name, const Session& session, double Instructions::*field)
{
    std::printf("| %s |", name);
    for (const char* kind : kKinds)
        std::printf(" %.1f M |", session.instructions.at(kind).*field / 1e6);
    for (const char* plain : kPlain)
        std::printf(" %.2f |", ratio(session.instructions.at("program").*field, session.instructions.at(plain).*field));
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESULTS\n", argv[0]);
        return 2;
    }
    const std::string results = argv[1];
    std::map<std::string, Session> sessions;
    for (const char* name : kSessions) {
        sessions[name] = readSession(results + "/" + name);
        for (const char* kind : kKinds) {
            if (sessions[name].runs[kind].wall.empty() || !sessions[name].instructions.count(kind)) {
                std::fprintf(stderr, "no complete measurements of %s in the %s session\n", kind, name);
                return 1;
            }
        }
    }
    std::map<std::string, double> sizes;
    std::ifstream sizeFile(results + "/sizes.tsv");
    for (std::string kind; sizeFile >> kind;)
        sizeFile >> sizes[kind];
    std::vector<double> response;
    int timeouts = 0;
    std::ifstream responseFile(results + "/desktop/response.txt");
    for (std::string word; responseFile >> word;) {
        if (word == "timeout")
            ++timeouts;
        else
            response.push_back(std::stod(word));
    }

    const Session& bare = sessions["bare"];
    const Session& desktop = sessions["desktop"];
    std::printf("Start-ups per kind and session, taking turns, counted where they settled on the kind's expected "
                "frame:");
    for (const char* name : kSessions)
        for (const char* kind : kKinds)
            std::printf(" %s %s %zu (%d on another frame);", name, kind, sessions[name].runs.at(kind).wall.size(),
                        sessions[name].otherFrames[kind]);
    std::printf("\nMedians, spread as IQR; the ratios of medians with their 95 %% interval (bootstrap).\n\n");
    std::printf("| | program | baseline | caret | empty | program/baseline | program/caret |\n"
                "|---|---|---|---|---|---|---|\n");
    printInstructionsRow("main-thread instructions to the settled window, bare", bare, &Instructions::main);
    printInstructionsRow("main-thread instructions to the settled window, desktop", desktop, &Instructions::main);
    printInstructionsRow("instructions of all threads, desktop", desktop, &Instructions::all);
    const char* const ms = "%.1f (%.1f–%.1f)";
    printRunsRow("start → first complete frame, ms, bare", bare, &Runs::wall, ms);
    printRunsRow("start → first complete frame, ms, desktop", desktop, &Runs::wall, ms);
    printRunsRow("CPU user+sys, ms, desktop", desktop, &Runs::cpu, ms);
    printRunsRow("peak RSS, MiB, desktop", desktop, &Runs::rssMiB, "%.2f (%.2f–%.2f)");
    std::printf("| stripped binary, bytes |");
    for (const char* kind : kKinds)
        std::printf(" %.0f |", sizes[kind]);
    for (const char* plain : kPlain)
        std::printf(" %.2f |", ratio(sizes["program"], sizes[plain]));
    std::printf("\n\n");

    const double p50 = quantile(response, 0.5);
    std::printf("Click on \"Auswerten M1\" → result field repainted (desktop session, %zu clicks, %d lost): median "
                "%.3f ms, p99 %.3f ms, max %.3f ms.\n\n",
                response.size(), timeouts, p50, quantile(response, 0.99), quantile(response, 1));

    const auto runsRatio = [&](std::vector<double> Runs::*field) {
        return ratio(median(desktop.runs.at("program").*field), median(desktop.runs.at("baseline").*field));
    };
    const double instructionRatio =
        ratio(desktop.instructions.at("program").main, desktop.instructions.at("baseline").main);
    const double wallRatio = runsRatio(&Runs::wall);
    const double memoryRatio = runsRatio(&Runs::rssMiB);
    std::printf("| target (desktop session) | measured | |\n|---|---|---|\n");
    std::printf("| main-thread instructions ≤ 0.70 × baseline | %.2f | %s |\n", instructionRatio,
                verdict(instructionRatio <= 0.70));
    std::printf("| first complete frame ≤ 0.92 × baseline, median of ≥ 30 | %.2f (%zu runs) | %s |\n", wallRatio,
                desktop.runs.at("program").wall.size(),
                verdict(wallRatio <= 0.92 && desktop.runs.at("program").wall.size() >= 30));
    std::printf("| peak RSS ≤ 1.00 × baseline | %.3f | %s |\n", memoryRatio, verdict(memoryRatio <= 1.0));
    std::printf("| click to repaint, median < 1 ms | %.3f ms | %s |\n", p50, verdict(p50 < 1.0 && !response.empty()));
    return 0;
}
