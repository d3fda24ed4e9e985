#pragma once
/// SvgPlot: a small line chart written as SVG text: a title, axes with round ticks, one polyline with dots per
/// series, and a legend. Enough for the balance report's plots; no library, no fonts beyond the viewer's sans.
#include <string>
#include <vector>

namespace App {

class SvgPlot {
public:
    struct Point {
        double x, y;
    };
    struct Series {
        std::string name;
        std::string colour;  ///< "#1f77b4"
        bool dashed = false;
        std::vector<Point> points;  ///< a gap in x breaks nothing: the line joins the points it has
    };

    SvgPlot(std::string plotTitle, std::string xAxis, std::string yAxis)
        : title(std::move(plotTitle)), xLabel(std::move(xAxis)), yLabel(std::move(yAxis)) {}
    void Add(Series s) { series.push_back(std::move(s)); }
    /// Fixes the y range (else from 0 to the largest value, rounded up to a tick).
    void SetYRange(double lo, double hi) { yLo = lo, yHi = hi, yFixed = true; }
    /// The whole document; x ticks at whole numbers.
    std::string Render(int width = 900, int height = 520) const;

    /// A tick step of 1, 2 or 5 times a power of ten giving some five ticks over span.
    static double NiceStep(double span);
    /// Escapes &, <, > and quotes for SVG text.
    static std::string Escape(const std::string& text);

private:
    std::string title, xLabel, yLabel;
    std::vector<Series> series;
    double yLo = 0, yHi = 1;
    bool yFixed = false;
};

}  // namespace App
