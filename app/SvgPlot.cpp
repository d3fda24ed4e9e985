/*
 * Turns the series collected by SvgPlot into one SVG string. Render first settles the x and y
 * ranges, then picks tick steps with NiceStep, and then appends the parts in painting order:
 * background, title, ticks, frame, axis names, and each series with its legend row. Later elements
 * cover earlier ones, so the curves lie over the grid. Coordinates pass through Num, tick texts
 * through Label, and titles, axis names and series names through Escape.
 */
#include "app/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace App {

namespace {
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}
std::string Label(double v) {
    char text[32];
    std::snprintf(text, sizeof text, std::fabs(v - std::round(v)) < 1e-9 ? "%.0f" : "%.2g", v);
    return text;
}
}  // namespace

// Rounds a fifth of the span up to the next 1, 2, 5 or 10 times a power of ten: span 37 gives raw
// 7.4 and power 1, so the step is 10. The negated test also sends NaN to the fallback of 1,
// keeping log10 away from zero and negative input.
double SvgPlot::NiceStep(double span) {
    if (!(span > 0)) return 1;
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

std::string SvgPlot::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string SvgPlot::Render(int width, int height) const {
    double xLo = 1e300, xHi = -1e300, top = yHi, bottom = yLo;
    // An automatic range starts at 0, so a negative value never lowers the bottom edge.
    if (!yFixed) bottom = 0, top = 0;
    for (const Series& s : series)
        for (const Point& p : s.points) {
            xLo = std::min(xLo, p.x), xHi = std::max(xHi, p.x);
            if (!yFixed) top = std::max(top, p.y);
        }
    // The bounds are still crossed when no series has a point; 0 to 1 then stands in.
    if (xLo > xHi) xLo = 0, xHi = 1;
    // A single x value would make X divide by zero, so the range is widened by one.
    if (xHi == xLo) xHi = xLo + 1;
    const double yStep = NiceStep(top - bottom);
    // Rounds the top up to a whole step: a largest value of 37 has step 10 and ends at 40. If all
    // values are 0, the step is 1 and so is the top, which keeps the divisor in Y above zero.
    if (!yFixed) top = std::max(yStep, std::ceil(top / yStep) * yStep);
    // Stages are read off one by one: a tick for each while they fit.
    const double xStep = xHi - xLo <= 30 ? 1.0 : std::max(1.0, std::round(NiceStep(xHi - xLo)));

    const double left = 80, right = 230, upper = 50, lower = 60;  // the legend goes on the right
    const double plotW = width - left - right, plotH = height - upper - lower;
    auto X = [&](double x) { return left + (x - xLo) / (xHi - xLo) * plotW; };
    // SVG's y grows downwards, hence the flip: at the default height of 520, bottom maps to 460
    // and top to 50.
    auto Y = [&](double y) { return upper + (1 - (y - bottom) / (top - bottom)) * plotH; };

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                      std::to_string(width) + " " + std::to_string(height) +
                      "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Num(left + plotW / 2) + "\" y=\"28\" text-anchor=\"middle\" font-size=\"17\">" + Escape(title) + "</text>\n";
    // The small slack keeps the topmost tick when the summed steps land just above top.
    for (double y = bottom; y <= top + yStep * 1e-6; y += yStep) {
        svg += "<line x1=\"" + Num(left) + "\" x2=\"" + Num(left + plotW) + "\" y1=\"" + Num(Y(y)) + "\" y2=\"" + Num(Y(y)) +
               "\" stroke=\"#ddd\"/>\n";
        svg += "<text x=\"" + Num(left - 8) + "\" y=\"" + Num(Y(y) + 4) + "\" text-anchor=\"end\">" + Label(y) + "</text>\n";
    }
    for (double x = std::ceil(xLo); x <= xHi + 1e-9; x += xStep) {
        svg += "<line x1=\"" + Num(X(x)) + "\" x2=\"" + Num(X(x)) + "\" y1=\"" + Num(upper + plotH) + "\" y2=\"" +
               Num(upper + plotH + 5) + "\" stroke=\"#333\"/>\n";
        svg += "<text x=\"" + Num(X(x)) + "\" y=\"" + Num(upper + plotH + 20) + "\" text-anchor=\"middle\">" + Label(x) + "</text>\n";
    }
    svg += "<rect x=\"" + Num(left) + "\" y=\"" + Num(upper) + "\" width=\"" + Num(plotW) + "\" height=\"" + Num(plotH) +
           "\" fill=\"none\" stroke=\"#333\"/>\n";
    svg += "<text x=\"" + Num(left + plotW / 2) + "\" y=\"" + Num(height - 15.0) + "\" text-anchor=\"middle\">" + Escape(xLabel) + "</text>\n";
    svg += "<text transform=\"translate(22 " + Num(upper + plotH / 2) + ") rotate(-90)\" text-anchor=\"middle\">" + Escape(yLabel) + "</text>\n";
    // Legend rows advance by 22 for each series, including one without points.
    double legendY = upper + 10;
    for (const Series& s : series) {
        const std::string dash = s.dashed ? " stroke-dasharray=\"7 4\"" : "";
        std::string points;
        for (const Point& p : s.points) points += Num(X(p.x)) + "," + Num(Y(p.y)) + " ";
        svg += "<polyline fill=\"none\" stroke=\"" + s.colour + "\" stroke-width=\"2.5\"" + dash + " points=\"" + points + "\"/>\n";
        for (const Point& p : s.points)
            svg += "<circle cx=\"" + Num(X(p.x)) + "\" cy=\"" + Num(Y(p.y)) + "\" r=\"3.5\" fill=\"" + s.colour + "\"/>\n";
        const double lx = left + plotW + 18;
        svg += "<line x1=\"" + Num(lx) + "\" x2=\"" + Num(lx + 28) + "\" y1=\"" + Num(legendY) + "\" y2=\"" + Num(legendY) +
               "\" stroke=\"" + s.colour + "\" stroke-width=\"2.5\"" + dash + "/>\n";
        svg += "<text x=\"" + Num(lx + 36) + "\" y=\"" + Num(legendY + 4) + "\">" + Escape(s.name) + "</text>\n";
        legendY += 22;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace App
