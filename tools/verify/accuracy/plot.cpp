// SPDX-License-Identifier: MIT
// The plots: the largest error in each bin of 65536 consecutive bit patterns of the
// plotted argument, detmath's beside the host's, as a PNG through gnuplot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "accuracy.hpp"

namespace detmath::accuracy {

namespace {

// Ordinal of a float on a line where neighbours differ by one (bin centres for the plot).
double ordinal(float v) {
    const std::int64_t b = bits(v) & 0x7fffffff;
    return static_cast<double>((bits(v) >> 31) ? -b : b);
}

}  // namespace

// The binned errors, one line per non-empty bin inside the plotted range, ordered from
// the most negative to the most positive arguments; then the plot.
void write_plot(const Entry& e, const Result& r, const std::string& dir) {
    const std::string dat = dir + "/" + e.name + ".dat";
    std::FILE* f = std::fopen(dat.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "# ordinal of the bin's first argument, its value, largest error of detmath, of %s\n", e.host_name);
    std::vector<unsigned> order;
    for (unsigned b = 0xffff; b >= 0x8000; --b) order.push_back(b);
    for (unsigned b = 0; b < 0x8000; ++b) order.push_back(b);
    for (unsigned b : order) {
        if (r.bins_dm[b] < 0) continue;
        const float v = f32(b << 16);
        if (std::isnan(v) || v < e.reference->plot_lo || v > e.reference->plot_hi) continue;
        std::fprintf(f, "%.0f %.6g %.6g %.6g\n", ordinal(v), static_cast<double>(v), static_cast<double>(r.bins_dm[b]),
                     static_cast<double>(r.bins_host[b]));
    }
    std::fclose(f);
    plot(e, dir, r.exhaustive);
}

// error against argument, PNG through gnuplot, from DIR/<name>.dat. The axis follows
// the bit patterns (each binade as wide as any other), labelled by value.
void plot(const Entry& e, const std::string& dir, bool exhaustive) {
    const std::string dat = dir + "/" + e.name + ".dat";
    double ymax = 0;
    {
        std::ifstream in(dat);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream ls(line);
            double o, v, a, b;
            if (ls >> o >> v >> a >> b) ymax = std::max({ymax, a, b});
        }
    }
    std::ostringstream tics;
    bool first = true;
    auto tic = [&](double v) {
        if (v < e.reference->plot_lo || v > e.reference->plot_hi) return;
        char lab[32];
        std::snprintf(lab, sizeof lab, "%g", v);
        tics << (first ? "" : ", ") << '"' << lab << "\" " << std::fixed << ordinal(static_cast<float>(v));
        first = false;
    };
    const int decades[] = {-30, -20, -10, 0, 10, 20, 30};
    for (int i = 6; i >= 0; --i) tic(-std::pow(10.0, decades[i]));
    tic(0.0);
    for (int d : decades) tic(std::pow(10.0, d));
    const std::string png = dir + "/" + e.name + ".png";
    std::FILE* gp = popen("gnuplot", "w");
    if (!gp) return;
    std::fprintf(gp, "set terminal pngcairo noenhanced size 900,360 font ',10'\nset output '%s'\n", png.c_str());
    std::fprintf(gp, "set title '%s: largest error in each run of 65536 consecutive %s (%s)'\n", e.name,
                 e.arity == Arity::one ? "bit patterns" : "patterns of x",
                 e.arity != Arity::one ? "random sample" : exhaustive ? "all 2^32 arguments" : "every 4099th pattern");
    std::fprintf(gp, "set ylabel 'error (ulp)'\n");
    // A range of moderate width is plotted on a linear axis, a wide one in pattern order.
    const bool linear = std::fabs(e.reference->plot_lo) <= 1e4 && std::fabs(e.reference->plot_hi) <= 1e4;
    std::fprintf(gp, "set grid\nset key top center\n");
    if (linear) {
        std::fprintf(gp, "set xrange [%g:%g]\n", e.reference->plot_lo, e.reference->plot_hi);
    } else {
        std::fprintf(gp, "set xtics (%s)\n", tics.str().c_str());
        std::fprintf(gp, "set xrange [%.0f:%.0f]\n", ordinal(static_cast<float>(std::max(e.reference->plot_lo, -3.4028234663852886e38))),
                     ordinal(static_cast<float>(std::min(e.reference->plot_hi, 3.4028234663852886e38))));
    }
    const char* xcol = linear ? "2" : "1";
    const bool logy = ymax > 20;
    if (logy) std::fprintf(gp, "set logscale y\nset yrange [0.1:*]\n");
    else std::fprintf(gp, "set yrange [-0.02:%g]\n", std::max(1.0, ymax * 1.1));
    const char* col_host = logy ? "($4<0.1?0.1:$4)" : "4";
    const char* col_dm = logy ? "($3<0.1?0.1:$3)" : "3";
    const char* style = e.arity == Arity::one ? "lines" : "points pt 7 ps 0.3";
    std::fprintf(gp, "set xlabel '%s%s'\n", e.arity == Arity::one || e.arity == Arity::order ? "x" : "first argument",
                 linear ? "" : " (axis in bit-pattern order: every binade equally wide)");
    std::fprintf(gp, "plot '%s' using %s:%s with %s lc rgb '#aaaaaa' title '%s', "
                 "'' using %s:%s with %s lc rgb '#1f4e9a' title 'detmath'\n",
                 dat.c_str(), xcol, col_host, style, e.host_name, xcol, col_dm, style);
    pclose(gp);
}

}  // namespace detmath::accuracy
