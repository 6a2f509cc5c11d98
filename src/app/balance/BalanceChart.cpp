/*
 * Builds the chart as one SVG string, appended to piece by piece. BalanceChart sets up two panels
 * over the same levels, draws the axes of both and then, policy by policy, a line in each panel
 * and an entry in the legend on the right. A Panel turns a level and a value into coordinates, and
 * Axes and Line place their marks through it. SVG paints later elements over earlier ones, so the
 * grid has to go in before the lines.
 */
#include "app/balance/BalanceChart.h"

#include "app/balance/BalanceRun.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// In SVG units. The plot spans 960 - 70 - 170 = 720 across; the right margin holds the legend.
constexpr double kWidth = 960, kPanelHeight = 260, kLeft = 70, kRight = 170, kTop = 50, kGap = 70;
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

struct Panel {
    double top;
    double low, high; // the value axis
    const BalanceStats& stats;

    // Level 1 falls on the left edge and the last level on the right: of 30 levels, level 1 is at
    // 70 and level 30 at 790. A single level would divide by zero, so it goes to the middle, at
    // 430.
    double X(int level) const {
        const double span = kWidth - kLeft - kRight;
        return kLeft + (stats.levels() > 1 ? span * (level - 1) / (stats.levels() - 1) : span / 2);
    }
    // Flipped, as y grows downwards in SVG: with top 50 and an axis of 0 to 100, the value 100
    // gives 50, 25 gives 245 and 0 gives 310. `high` must differ from `low`.
    double Y(double value) const { return top + kPanelHeight * (high - value) / (high - low); }
};

void Axes(std::string& svg, const Panel& panel, const std::string& title, const std::vector<double>& ticks,
          const std::function<std::string(double)>& label) {
    svg += "<text x=\"" + Number(kLeft) + "\" y=\"" + Number(panel.top - 12) +
           "\" font-size=\"15\" font-weight=\"bold\">" + title + "</text>\n";
    for (double t : ticks) {
        const std::string y = Number(panel.Y(t));
        svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + y + "\" x2=\"" + Number(kWidth - kRight) +
               "\" y2=\"" + y + "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + Number(kLeft - 8) + "\" y=\"" + Number(panel.Y(t) + 4) +
               "\" font-size=\"11\" text-anchor=\"end\">" + label(t) + "</text>\n";
    }
    // Over 15 levels only level 1 and the multiples of 5 get a label, which keeps the numbers
    // apart.
    const int step = panel.stats.levels() > 15 ? 5 : 1;
    for (int level = 1; level <= panel.stats.levels(); ++level) {
        if (level != 1 && level % step != 0) continue;
        svg += "<text x=\"" + Number(panel.X(level)) + "\" y=\"" + Number(panel.top + kPanelHeight + 16) +
               "\" font-size=\"11\" text-anchor=\"middle\">" + std::to_string(level) + "</text>\n";
    }
    svg += "<text x=\"" + Number((kLeft + kWidth - kRight) / 2) + "\" y=\"" +
           Number(panel.top + kPanelHeight + 32) +
           "\" font-size=\"12\" text-anchor=\"middle\">level</text>\n";
}

void Line(std::string& svg, const Panel& panel, size_t p,
          const std::function<double(const LevelFigures&)>& value) {
    std::string points;
    for (int level = 1; level <= panel.stats.levels(); ++level) {
        const LevelFigures& f = panel.stats.At(p, level);
        // A level no run reached has no figure to show; its mean of 0 tries would fall below an
        // axis that starts at 1.
        if (f.runsReached == 0) continue;
        points += Number(panel.X(level)) + "," + Number(panel.Y(std::min(panel.high, value(f)))) + " ";
    }
    if (points.empty()) return;
    // A seventh policy starts again at the first colour. The legend in BalanceChart picks by the
    // same index; the two must agree.
    const char* colour = kColours[p % std::size(kColours)];
    // Earlier policies draw wider, so that lines that run together still show each colour.
    const double width = 2 + 1.5 * static_cast<double>(panel.stats.policies().size() - 1 - p);
    // Of four policies the first is drawn 6.5 wide and the last 2.
    svg += "<polyline fill=\"none\" stroke-linejoin=\"round\" stroke-width=\"" + Number(width) +
           "\" stroke=\"" + std::string(colour) + "\" points=\"" + points + "\"/>\n";
}

} // namespace

std::string BalanceChart(const BalanceStats& stats, int runs) {
    const Panel rate{kTop, 0, 100, stats};
    // Its top is 50 + 260 + 70 = 380. The axis begins at 1 because a run that reached a level
    // tried it at least once.
    const Panel tries{kTop + kPanelHeight + kGap, 1, kMostTries, stats};
    const double height = tries.top + kPanelHeight + 50;
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) + "\" height=\"" +
        Number(height) + "\" viewBox=\"0 0 " + Number(kWidth) + " " + Number(height) +
        "\" font-family=\"sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    Axes(svg, rate, "Share of tries won (" + std::to_string(runs) + " runs per policy)", {0, 25, 50, 75, 100},
         [](double t) { return std::to_string(static_cast<int>(t)) + "%"; });
    Axes(svg, tries, "Tries a run needed (mean; " + std::to_string(kMostTries) + " = a wall)",
         {1, 2, 3, 5, 10}, [](double t) { return std::to_string(static_cast<int>(t)); });
    for (size_t p = 0; p < stats.policies().size(); ++p) {
        Line(svg, rate, p, [](const LevelFigures& f) { return f.WinRate() * 100; });
        Line(svg, tries, p, [](const LevelFigures& f) { return f.MeanTries(); });
        const std::string y = Number(kTop + 20 * static_cast<double>(p));
        const char* colour = kColours[p % std::size(kColours)];
        svg += "<line x1=\"" + Number(kWidth - kRight + 20) + "\" y1=\"" + y + "\" x2=\"" +
               Number(kWidth - kRight + 45) + "\" y2=\"" + y + "\" stroke-width=\"3\" stroke=\"" + colour +
               "\"/>\n";
        svg += "<text x=\"" + Number(kWidth - kRight + 52) + "\" y=\"" +
               Number(kTop + 20 * static_cast<double>(p) + 4) + "\" font-size=\"12\">" + stats.policies()[p] +
               "</text>\n";
    }
    return svg + "</svg>\n";
}
