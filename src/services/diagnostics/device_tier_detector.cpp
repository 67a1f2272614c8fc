/*
 * Decides the tier in stages, and the first stage that settles it ends the work. Both names are
 * lower-cased, then searched for flagship parts (High) and entry-level parts (Low). What is left
 * is scored by adding a processor row, a memory bonus and a graphics row, and the sum is cut into
 * three bands. A processor found in no row falls back to memory alone. The order of stages and
 * rows matters, because some names contain others.
 */
#include "services/diagnostics/device_tier_detector.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/platform/log.h"
#include "services/local/local_platform.h"

namespace {

using Terms = std::initializer_list<std::string_view>;
using Tier = DeviceTierDetector::DeviceTier;

// The tables are in lower case and ContainsAny compares exact characters, so Detect passes both
// names through here first. The lambda takes unsigned char because std::tolower is undefined for
// the negative values a plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// One hit in either name is enough, so a listed graphics chip makes the device High whatever its
// processor and memory: "rtx 30" matches "geforce rtx 3060".
bool IsFlagship(const std::string& p, const std::string& g) {
    return DeviceTierDetector::ContainsAny(
               p, {"snapdragon 8 gen 3", "snapdragon 8 gen 2", "snapdragon 8 gen 1", "snapdragon 8+ gen 1",
                   "snapdragon 8+ gen 2", "snapdragon 888", "snapdragon 888+", "snapdragon 865", "snapdragon 865+",
                   "snapdragon 860", "snapdragon 855", "snapdragon 855+", "snapdragon 845", "snapdragon 835"}) ||
           DeviceTierDetector::ContainsAny(
               p, {"dimensity 9300", "dimensity 9200", "dimensity 9000", "dimensity 8300", "dimensity 8200",
                   "dimensity 8100", "dimensity 1300", "dimensity 1200", "dimensity 1100", "dimensity 1000"}) ||
           DeviceTierDetector::ContainsAny(
               p, {"apple a12", "apple a13", "apple a14", "apple a15", "apple a16", "apple a17", "apple a18",
                   "apple m1", "apple m2", "apple m3", "apple m4"}) ||
           DeviceTierDetector::ContainsAny(p, {"exynos 2400", "exynos 2200", "exynos 2100", "exynos 990", "exynos 980",
                                               "exynos 9820", "exynos 9810", "exynos 9825"}) ||
           DeviceTierDetector::ContainsAny(
               p, {"kirin 9000", "kirin 9010", "kirin 990", "kirin 985", "kirin 980", "kirin 970"}) ||
           DeviceTierDetector::ContainsAny(p, {"tensor g2", "tensor g3", "tensor g4"}) ||
           DeviceTierDetector::ContainsAny(g, {"adreno 750", "adreno 740", "adreno 730", "adreno 720", "adreno 660",
                                               "adreno 650", "adreno 640", "adreno 630"}) ||
           DeviceTierDetector::ContainsAny(g, {"mali-g715", "mali-g710", "mali-g78", "mali-g77"}) ||
           DeviceTierDetector::ContainsAny(g, {"rtx 40", "rtx 30", "rtx 20", "gtx 16", "gtx 10", "gtx 9", "rx 7",
                                               "rx 6", "rx 5", "radeon rx", "arc a7", "arc a5", "arc a3"});
}

// Must be asked after IsFlagship: the bare "tensor" also matches "tensor g3", which would then
// turn Low. A graphics hit ends the matter before scoring too: "snapdragon 660" with "adreno 512"
// and 12000 MB is Low, though it would have scored 2 + 3 + 1 = 6, a Medium.
bool IsEntryLevel(const std::string& p, const std::string& g) {
    return DeviceTierDetector::ContainsAny(p, {"helio a", "helio p"}) ||
           DeviceTierDetector::ContainsAny(p, {"helio g25", "helio g35", "helio g36", "helio g37", "helio g70",
                                               "helio g80", "helio g81", "helio g85", "helio g88"}) ||
           DeviceTierDetector::ContainsAny(p, {"unisoc", "spreadtrum", "sc9863", "sc7731", "sc9832", "t310", "t606",
                                               "t612", "t616", "t618", "t760"}) ||
           DeviceTierDetector::ContainsAny(p, {"snapdragon 429", "snapdragon 430", "snapdragon 435", "snapdragon 439",
                                               "snapdragon 450", "snapdragon 460", "snapdragon 4 gen 1"}) ||
           DeviceTierDetector::ContainsAny(
               p, {"exynos 850", "exynos 7884", "exynos 7904", "exynos 7885", "exynos 9610", "exynos 9611"}) ||
           DeviceTierDetector::ContainsAny(p, {"kirin 710", "kirin 650", "kirin 620", "kirin 659", "kirin 655",
                                               "kirin 960", "kirin 935", "kirin 925"}) ||
           DeviceTierDetector::ContainsAny(p, {"tensor"}) ||
           DeviceTierDetector::ContainsAny(g, {"mali-t", "mali-g31"}) ||
           DeviceTierDetector::ContainsAny(g, {"mali-g52 mc1", "powervr ge", "powervr rogue", "adreno 304",
                                               "adreno 306", "adreno 308", "adreno 405", "adreno 406", "adreno 418",
                                               "adreno 505", "adreno 506", "adreno 508", "adreno 509", "adreno 512"});
}

// An initializer_list does not own its elements, so the rows are written inside the call to
// FirstRow and must not be kept after it.
struct ScoreRow {
    Terms terms;
    int score;
};

/// The score of the first row that matches, or -1 when none does.
int FirstRow(const std::string& text, std::initializer_list<ScoreRow> rows) {
    for (const ScoreRow& row : rows)
        if (DeviceTierDetector::ContainsAny(text, row.terms)) return row.score;
    return -1;
}

// Where names overlap, the longer one comes first: "dimensity 7200" (5) contains "dimensity 720"
// (3), and "helio g90t" (3) contains "helio g90" (2). The table also relies on IsFlagship having
// run, since "dimensity 9000" contains "dimensity 900". Scores run from 2 to 6; -1 tells Detect
// that the processor is unknown.
int ProcessorScore(const std::string& p) {
    return FirstRow(p, {
                           {{"snapdragon 7 gen 3"}, 6},
                           {{"snapdragon 7 gen 2", "snapdragon 7 gen 1"}, 5},
                           {{"snapdragon 7s gen 2", "snapdragon 7s gen 3", "snapdragon 6 gen 3"}, 4},
                           {{"snapdragon 6 gen 1", "snapdragon 6s gen 3"}, 3},
                           {{"snapdragon 780"}, 5},
                           {{"snapdragon 778", "snapdragon 750"}, 4},
                           {{"snapdragon 732", "snapdragon 730", "snapdragon 720"}, 3},
                           {{"snapdragon 695"}, 4},
                           {{"snapdragon 690", "snapdragon 680", "snapdragon 678", "snapdragon 675"}, 3},
                           {{"snapdragon 665", "snapdragon 662", "snapdragon 660", "snapdragon 636", "snapdragon 632",
                             "snapdragon 625"},
                            2},
                           {{"snapdragon 480"}, 3},
                           {{"snapdragon 4 gen 2"}, 2},
                           {{"dimensity 7300", "dimensity 7200"}, 5},
                           {{"dimensity 7050", "dimensity 7020"}, 4},
                           {{"dimensity 6300", "dimensity 6080"}, 3},
                           {{"dimensity 6020"}, 2},
                           {{"dimensity 900"}, 4},
                           {{"dimensity 810", "dimensity 800", "dimensity 720"}, 3},
                           {{"dimensity 700"}, 2},
                           {{"helio g100", "helio g99"}, 4},
                           {{"helio g96", "helio g90t"}, 3},
                           {{"helio g90"}, 2},
                           {{"exynos 1480"}, 5},
                           {{"exynos 1380"}, 4},
                           {{"exynos 1330", "exynos 1280", "exynos 1080"}, 3},
                           {{"kirin 820"}, 4},
                           {{"kirin 810", "kirin 800"}, 3},
                           {{"kirin 760", "kirin 750"}, 2},
                       });
}

// Follows the same order rule: "mali-g57 mc5" (5) stands before the bare "mali-g57" (2), which
// takes the remaining variants.
int GraphicsScore(const std::string& g) {
    int score = FirstRow(g, {
                                {{"adreno 710"}, 5},
                                {{"adreno 643", "adreno 642"}, 4},
                                {{"adreno 619"}, 5},
                                {{"adreno 618", "adreno 616"}, 4},
                                {{"adreno 615", "adreno 613", "adreno 612"}, 3},
                                {{"adreno 610", "adreno 608"}, 2},
                                {{"adreno 605"}, 1},
                                {{"mali-g76", "mali-g68"}, 4},
                                {{"mali-g57 mc5"}, 5},
                                {{"mali-g57 mc4"}, 4},
                                {{"mali-g57 mc3", "mali-g57 mc2"}, 3},
                                {{"mali-g57", "mali-g72", "mali-g52 mc2", "mali-g52 mc3"}, 2},
                                {{"mali-g52"}, 1},
                                {{"xclipse", "immortalis"}, 5},
                            });
    // An unknown or empty name counts as much as the lowest row, so the -1 never reaches the sum.
    return score < 0 ? 1 : score;
}

// Each limit is one below a round figure: 12000 gives 3, 8000 gives 2, 5500 gives 1, and 5499 or
// less gives nothing.
int MemoryBonus(int memoryMB) {
    if (memoryMB > 11999) return 3;
    if (memoryMB > 7999) return 2;
    if (memoryMB > 5499) return 1;
    return 0;
}

}  // namespace

// A plain substring search without word boundaries. An empty list gives false; an empty term
// matches every source.
bool DeviceTierDetector::ContainsAny(std::string_view source, std::initializer_list<std::string_view> terms) {
    for (std::string_view term : terms)
        if (source.find(term) != std::string_view::npos) return true;
    return false;
}

DeviceTierDetector::DeviceTier DeviceTierDetector::DetectDeviceTier(eng::World& world) {
    services::local::SystemInfo info = services::local::LocalPlatform::Read(world);
    return Detect(info.processorType, info.graphicsDeviceName, info.systemMemorySize);
}

DeviceTierDetector::DeviceTier DeviceTierDetector::Detect(std::string_view processorType,
                                                          std::string_view graphicsDeviceName, int memoryMB) {
    std::string p = Lower(processorType);
    std::string g = Lower(graphicsDeviceName);
    if (IsFlagship(p, g)) return Tier::High;
    if (IsEntryLevel(p, g)) return Tier::Low;
    int processor = ProcessorScore(p);
    // An empty processor name ends here too, unless the graphics name was in one of the two lists.
    // The graphics name has no further say: 8000 MB gives High, 4000 Medium, 3999 Low.
    if (processor < 0) {
        eng::log::Warning("[DeviceTier] Unknown CPU: {} — RAM fallback", processorType);
        return memoryMB > 7999 ? Tier::High : memoryMB > 3999 ? Tier::Medium : Tier::Low;
    }
    // The sum runs from 2 + 0 + 1 = 3 to 6 + 3 + 5 = 14. "snapdragon 695" with "adreno 619" and
    // 6000 MB makes 4 + 1 + 5 = 10, Medium; 8000 MB raises it to 11, High.
    int score = processor + MemoryBonus(memoryMB) + GraphicsScore(g);
    return score <= 4 ? Tier::Low : score <= 10 ? Tier::Medium : Tier::High;
}
