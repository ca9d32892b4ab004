// Turns the raw measurements of run.sh into the Markdown table of the README.
//
//   summarise STARTUP_TSV SIZES_TSV RESPONSE_TXT
//
// STARTUP_TSV: "kind wall_ms cpu_ms peak_rss_kib mapped_ms first_drawn_ms" per run;
// SIZES_TSV: "kind stripped_bytes"; RESPONSE_TXT: one latency in ms per click, or "timeout".

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kKinds[] = {"program", "baseline", "empty"};

struct Runs {
    std::vector<double> wall, cpu, rssMiB, mapped, firstDrawn;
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

std::string spread(const std::vector<double>& values, const char* format)
{
    char text[128];
    std::snprintf(text, sizeof text, format, quantile(values, 0.5), quantile(values, 0.25), quantile(values, 0.75),
                  quantile(values, 0), quantile(values, 1));
    return text;
}

std::string ratio(double numerator, double denominator)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", denominator > 0 ? numerator / denominator : 0);
    return text;
}

const char* verdict(bool met)
{
    return met ? "met" : "**missed**";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s STARTUP_TSV SIZES_TSV RESPONSE_TXT\n", argv[0]);
        return 2;
    }
    std::map<std::string, Runs> runs;
    std::ifstream startup(argv[1]);
    for (std::string line; std::getline(startup, line);) {
        std::istringstream fields(line);
        std::string kind;
        double wall, cpu, rssKiB, mapped, firstDrawn;
        if (fields >> kind >> wall >> cpu >> rssKiB >> mapped >> firstDrawn) {
            Runs& r = runs[kind];
            r.wall.push_back(wall);
            r.cpu.push_back(cpu);
            r.rssMiB.push_back(rssKiB / 1024);
            r.mapped.push_back(mapped);
            r.firstDrawn.push_back(firstDrawn);
        }
    }
    std::map<std::string, double> sizes;
    std::ifstream sizeFile(argv[2]);
    for (std::string kind; sizeFile >> kind;)
        sizeFile >> sizes[kind];
    std::vector<double> response;
    int timeouts = 0;
    std::ifstream responseFile(argv[3]);
    for (std::string word; responseFile >> word;) {
        if (word == "timeout")
            ++timeouts;
        else
            response.push_back(std::stod(word));
    }

    const auto median = [&](const char* kind, std::vector<double> Runs::*field) {
        return quantile(runs[kind].*field, 0.5);
    };
    struct Row {
        const char* name;
        std::vector<double> Runs::*field;
        const char* format;
    };
    const Row rows[] = {
        {"start → first complete frame, ms", &Runs::wall, "%.1f (IQR %.1f–%.1f, min–max %.1f–%.1f)"},
        {"CPU user+sys, ms", &Runs::cpu, "%.1f (IQR %.1f–%.1f, min–max %.1f–%.1f)"},
        {"peak RSS, MiB", &Runs::rssMiB, "%.2f (IQR %.2f–%.2f, min–max %.2f–%.2f)"},
        {"start → window mapped, ms", &Runs::mapped, "%.1f (IQR %.1f–%.1f, min–max %.1f–%.1f)"},
        {"start → first drawing, ms", &Runs::firstDrawn, "%.1f (IQR %.1f–%.1f, min–max %.1f–%.1f)"},
    };

    std::printf("Runs: program %zu, baseline %zu, empty %zu. Medians; spread as IQR and min–max.\n\n",
                runs["program"].wall.size(), runs["baseline"].wall.size(), runs["empty"].wall.size());
    std::printf("| | program | baseline | empty | program/baseline | program/empty |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Row& row : rows) {
        std::printf("| %s |", row.name);
        for (const char* kind : kKinds)
            std::printf(" %s |", spread(runs[kind].*row.field, row.format).c_str());
        std::printf(" %s | %s |\n", ratio(median("program", row.field), median("baseline", row.field)).c_str(),
                    ratio(median("program", row.field), median("empty", row.field)).c_str());
    }
    std::printf("| stripped binary, bytes |");
    for (const char* kind : kKinds)
        std::printf(" %.0f |", sizes[kind]);
    std::printf(" %s | %s |\n\n", ratio(sizes["program"], sizes["baseline"]).c_str(),
                ratio(sizes["program"], sizes["empty"]).c_str());

    const double p50 = quantile(response, 0.5);
    const double p99 = quantile(response, 0.99);
    std::printf("Click on \"Auswerten M1\" → result field repainted (program, %zu clicks, %d lost): median %.3f ms, "
                "p99 %.3f ms, max %.3f ms.\n\n",
                response.size(), timeouts, p50, p99, quantile(response, 1));

    const double startRatio = median("program", &Runs::wall) / median("baseline", &Runs::wall);
    const double memoryRatio = median("program", &Runs::rssMiB) / median("baseline", &Runs::rssMiB);
    std::printf("| target | measured | |\n|---|---|---|\n");
    std::printf("| start to first frame, program/baseline ≤ 1.00 (aim 0.85) | %.2f | %s |\n", startRatio,
                verdict(startRatio <= 1.0));
    std::printf("| peak memory ≤ 1.05 × baseline | %.2f | %s |\n", memoryRatio, verdict(memoryRatio <= 1.05));
    std::printf("| click to repaint, median ≤ 1 ms | %.3f ms | %s |\n", p50, verdict(p50 <= 1.0 && !response.empty()));
    std::printf("| click to repaint, p99 ≤ 5 ms | %.3f ms | %s |\n", p99,
                verdict(p99 <= 5.0 && timeouts == 0 && !response.empty()));
    std::printf("| distance to the toolkit's floor, program/empty | %.2f | |\n",
                median("program", &Runs::wall) / median("empty", &Runs::wall));
    return 0;
}
