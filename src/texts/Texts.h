#pragma once
// Every text the user sees, in one place. Multi-line texts separate their lines with a single CR.

#include "texts/Ansi.h"
#include "texts/SchoolSettings.h"
#include "texts/Version.h"

namespace Texts {

// Main window
inline constexpr auto Caption = ansi(u8"Morvane-Problem (V" MORVANE_VERSION u8")");
inline constexpr auto Ueberschrift =
    ansi(u8"Demonstrationsprogramm zum wohl bekanntesten Mehrdeutigkeits- problem in der Programmierung.");
inline constexpr auto Ausgangslage = ansi(u8"Ausgangsfrage:\r"
                                          u8"Wie wird folgender Ausdruck in Delphi interpretiert?\r"
                                          u8"\r"
                                          u8"if Bedingung1 then if Bedingung2 then Folgerung1 else Folgerung2;");
inline constexpr auto M1 = ansi(u8"Möglichkeit 1 (an einem Beispiel):");
inline constexpr auto M2 = ansi(u8"Möglichkeit 2 (an einem Beispiel):");
inline constexpr auto Korrekt = ansi(u8"Korrekt!");
inline constexpr auto Falsch = ansi(u8"Falsch!");
inline constexpr auto CodeM1 = ansi(u8"if SchuelerDoof then\r"
                                    u8"  if LehrerDoof then EdtAusgabe1 := 'Ganzer Kurs doof.'\r"
                                    u8"  else EdtAusgabe1 := 'Nur Schüler doof.';");
inline constexpr auto CodeM2 = ansi(u8"if SchuelerDoof then\r"
                                    u8"  if LehrerDoof then EdtAusgabe2 := 'Ganzer Kurs doof.'\r"
                                    u8"else EdtAusgabe2 := 'Keiner doof.';");
inline constexpr auto Test = ansi(u8"Testen Sie, welches Ergebnis Möglichkeit 1 und 2 erzeugen:");
inline constexpr auto WertSchuelerDoof = ansi(u8"Wert von SchülerDoof");
inline constexpr auto WertLehrerDoof = ansi(u8"Wert von LehrerDoof");
inline constexpr auto TrueFalse = ansi(u8"True\rFalse");
inline constexpr auto AuswertenM1 = ansi(u8"Auswerten M&1");
inline constexpr auto AuswertenM2 = ansi(u8"Auswerten M&2");
inline constexpr auto Aufloesen = ansi(u8"&Auflösen");
inline constexpr auto Information = ansi(u8"&Information");
inline constexpr auto Frage = ansi(u8"Überlegen Sie, ob Möglichkeit 1 oder 2 die richtige ist. "
                                   u8"Klicken Sie danach zum Abgleich auf den \"Auflösen\"-Button.");

// Names for screen readers of controls that show no text of their own
inline constexpr auto NameAusgangslage = ansi(u8"Ausgangsfrage");
inline constexpr auto NameCodeM1 = ansi(u8"Quelltext von Möglichkeit 1");
inline constexpr auto NameCodeM2 = ansi(u8"Quelltext von Möglichkeit 2");
inline constexpr auto NameErgebnisM1 = ansi(u8"Ergebnis von Möglichkeit 1");
inline constexpr auto NameErgebnisM2 = ansi(u8"Ergebnis von Möglichkeit 2");
inline constexpr auto NameKorrekt = ansi(u8"Korrekt");
inline constexpr auto NameFalsch = ansi(u8"Falsch");

// What screen readers hear of a line of source code: its number, how far it is indented, its
// text. Indentation up to twelve places is said as a word, beyond that as a number.
inline constexpr auto ZeileNichtEingerueckt = ansi(u8"Zeile %1, nicht eingerückt: %2");
inline constexpr auto ZeileEineStelleEingerueckt = ansi(u8"Zeile %1, um eine Stelle eingerückt: %2");
inline constexpr auto ZeileEingerueckt = ansi(u8"Zeile %1, um %2 Stellen eingerückt: %3");
inline constexpr auto StellenAlsWort = ansi(u8"zwei\rdrei\rvier\rfünf\rsechs\rsieben\racht\rneun\rzehn\relf\rzwölf");
inline constexpr auto ZeilenTrenner = ansi(u8". ");

// Said to screen readers after an evaluation: the result field's name, then what it now holds;
// and after the solution is revealed, each reading with its mark
inline constexpr auto AnsageFormat = ansi(u8"%1: %2");
inline constexpr auto NameM1 = ansi(u8"Möglichkeit 1");
inline constexpr auto NameM2 = ansi(u8"Möglichkeit 2");
inline constexpr auto NichtsZugewiesen = ansi(u8"nichts zugewiesen, das Feld bleibt leer.");

// Results of the two readings
inline constexpr auto GanzerKursDoof = ansi(u8"Ganzer Kurs doof.");
inline constexpr auto NurSchuelerDoof = ansi(u8"Nur Schüler doof.");
inline constexpr auto KeinerDoof = ansi(u8"Keiner doof.");

// Message boxes
inline constexpr auto Erklaerung =
    ansi(u8"Möglichkeit 1 stimmt: Der Else-Zweig wird auf die letzte If-Abfrage bezogen.\r"
         u8"\r"
         u8"Möchte man, dass sich der Else-Zweig auf die äußere If-Anweisung bezieht, "
         u8"muss diese mit begin/end geklammert werden.\r"
         u8"\r"
         u8"Das Morvane-Problem (das letztlich kein Problem darstellt, da es genau definiert ist), "
         u8"ist ein eindrucksvolles Beispiel dafür,\r"
         u8"wie durch fehlerhafte bzw. nicht vorgenommene Quellcodeeinrückung Verwirrung und "
         u8"Missverständnisse entstehen können.\r"
         u8"\r"
         u8"Weitere Informationen siehe online unter " MORVANE_ARTICLE_URL u8".");
inline constexpr auto Informationen =
    ansi(u8"Morvane-Problem (V" MORVANE_VERSION u8")\r"
         u8"Demonstrationsprogramm zur Darlegung des \"Morvane\"-\r"
         u8"Mehrdeutigkeitsproblems in der Programmierung.\r"
         u8"\r" MORVANE_AUTHOR_LINE u8"\r"
         u8"\r" MORVANE_INFO_LINE_7 u8"\r" MORVANE_INFO_LINE_8 u8"\r" MORVANE_INFO_LINE_9 u8"\r"
         u8"\r"
         u8"Kontakt: " MORVANE_CONTACT);

// Texts of the control layer: the button kinds' captions, the boxes, the end without a display
inline constexpr auto KindRetry = ansi(u8"&Wiederholen");
inline constexpr auto KindIgnore = ansi(u8"&Ignorieren");
inline constexpr auto KindHelp = ansi(u8"&Hilfe");
inline constexpr auto KindClose = ansi(u8"&Schließen");
inline constexpr auto MessageTitle = ansi(u8"Informationen");
inline constexpr auto ErrorTitle = ansi(u8"Fehler");
inline constexpr auto Ok = ansi(u8"OK");
inline constexpr auto BoxClose = ansi(u8"Schließen"); // a box's own close button, on Wayland
inline constexpr auto Kopieren = ansi(u8"&Kopieren"); // context menu of a box's text,
inline constexpr auto AllesAuswaehlen = ansi(u8"Alles auswählen"); // as in the toolkit's text fields
inline constexpr auto Kopiert = ansi(u8"In die Zwischenablage kopiert."); // said to screen readers on a copy
inline constexpr auto UnknownError = ansi(u8"Unbekannter Fehler.");
inline constexpr auto NoDisplay =
    ansi(u8"Keine grafische Anzeige erreichbar: Das Programm braucht eine laufende Desktop-Sitzung.");
inline constexpr auto DisplayLost =
    ansi(u8"Die grafische Anzeige ist nicht mehr erreichbar: Das Programm wird beendet.");

} // namespace Texts
