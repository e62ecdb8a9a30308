// The balance chart: win rate (0 to 1, with its 95% interval) against price, the line the
// prices predict with the tolerance band around it, and each priced weapon's id beside its
// point; flagged weapons stand out in colour. Drawn with Cairo into a PNG.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/balance.h"

namespace {

// The margins leave a plot of 1090 by 610 pixels: 1200 - 80 - 30 across and 720 - 50 - 60 down.
constexpr int kWidth = 1200, kHeight = 720;
constexpr double kLeft = 80, kRight = 30, kTop = 50, kBottom = 60;

struct Rgb {
    double r, g, b;
};
constexpr Rgb kInk{0.15, 0.15, 0.18}, kGrid{0.86, 0.87, 0.9}, kFit{0.35, 0.45, 0.6},
    kStrong{0.85, 0.25, 0.15}, kWeak{0.15, 0.4, 0.85}, kPlain{0.3, 0.3, 0.33};

void colour(cairo_t* c, Rgb k, double a = 1) { cairo_set_source_rgba(c, k.r, k.g, k.b, a); }

// `y` is the baseline. `alignX` says which part of the text lands on `x`: 0 its start, 0.5 its
// middle, 1 its end. The colour is whatever the last colour() call set.
void text(cairo_t* c, double x, double y, const std::string& s, double size, double alignX = 0) {
    cairo_set_font_size(c, size);
    cairo_text_extents_t e;
    cairo_text_extents(c, s.c_str(), &e);
    cairo_move_to(c, x - alignX * e.x_advance, y);
    cairo_show_text(c, s.c_str());
}

}  // namespace

std::string drawBalanceChart(const std::vector<BalanceRow>& rows,
                             const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* c = cairo_create(surface);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_paint(c);
    cairo_select_font_face(c, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // Unpriced weapons are counted for the note but kept out of the maximum, so they cannot
    // stretch the price axis.
    int maxPrice = 0, unpriced = 0;
    for (const BalanceRow& r : rows) {
        if (r.weapon.priced) maxPrice = std::max(maxPrice, r.weapon.price);
        else ++unpriced;
    }
    // The price axis in round steps of 1, 2 or 5 times a power of ten.
    double step = 1;
    // The step grows until at most ten of them cover the highest price. For 250 coins it passes 1,
    // 2, 5, 10 and 20 (250 / 20 is still 12.5) and stops at 50, which needs five.
    for (double decade = 1; maxPrice / step > 10; decade *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (maxPrice / step > 10) step = m * decade;
    // The axis ends on a whole step. When no weapon is priced, or all cost 0, the ceiling is 0 and
    // `step` takes over, so px() never divides by zero.
    const double top = std::max(step, std::ceil(maxPrice / step) * step);
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    auto px = [&](double price) { return kLeft + price / top * plotW; };
    // Cairo's y grows downwards, so the rate is turned over: 1 lies at y = 50 and 0 at y = 660.
    auto py = [&](double rate) { return kTop + (1 - rate) * plotH; };

    cairo_set_line_width(c, 1);
    colour(c, kGrid);
    for (int i = 0; i <= 10; ++i) {
        cairo_move_to(c, kLeft, py(i / 10.0));
        cairo_line_to(c, kLeft + plotW, py(i / 10.0));
    }
    // The half coin of slack keeps the line at `top` itself in; as steps are whole coins of at
    // least 1, it lets no further line through.
    for (double p = 0; p <= top + 0.5; p += step) {
        cairo_move_to(c, px(p), kTop);
        cairo_line_to(c, px(p), kTop + plotH);
    }
    cairo_stroke(c);
    colour(c, kInk);
    for (int i = 0; i <= 10; i += 2) text(c, kLeft - 8, py(i / 10.0) + 4, std::to_string(i * 10) + "%", 12, 1);
    for (double p = 0; p <= top + 0.5; p += step)
        text(c, px(p), kTop + plotH + 18, std::to_string(static_cast<int>(p)), 12, 0.5);
    text(c, kLeft + plotW / 2, kHeight - 14, "price (coins)", 14, 0.5);
    text(c, kLeft, 30, "Win rate against price (95% intervals; the line: what the prices predict)",
         16);
    // The key and the note sit under the plot, where no point can hide them.
    colour(c, kStrong);
    text(c, kLeft, kHeight - 14, "too strong for the price", 13);
    colour(c, kWeak);
    text(c, kLeft + 180, kHeight - 14, "too weak for the price", 13);
    colour(c, kInk);
    if (unpriced > 0)
        text(c, kLeft + plotW, kHeight - 14,
             std::to_string(unpriced) + " weapons without a coin price not drawn", 12, 1);

    // The fitted line and its tolerance band, from the rows' expected rates.
    std::vector<const BalanceRow*> fitted;
    // A negative `expected` means that the fit gave this row no rate.
    for (const BalanceRow& r : rows)
        if (r.expected >= 0) fitted.push_back(&r);
    // The fit is a straight line, so its cheapest and dearest rows are enough to draw all of it.
    std::sort(fitted.begin(), fitted.end(), [](const BalanceRow* a, const BalanceRow* b) {
        return a->weapon.price < b->weapon.price;
    });
    if (fitted.size() >= 2) {
        const BalanceRow& a = *fitted.front();
        const BalanceRow& b = *fitted.back();
        colour(c, kFit, 0.12);
        // The band's corners are held within 0 and 1 to stay inside the plot: an expected rate of
        // 0.95 puts the upper corner at 1, not 1.05.
        cairo_move_to(c, px(a.weapon.price), py(std::min(1.0, a.expected + kBalanceTolerance)));
        cairo_line_to(c, px(b.weapon.price), py(std::min(1.0, b.expected + kBalanceTolerance)));
        cairo_line_to(c, px(b.weapon.price), py(std::max(0.0, b.expected - kBalanceTolerance)));
        cairo_line_to(c, px(a.weapon.price), py(std::max(0.0, a.expected - kBalanceTolerance)));
        cairo_close_path(c);
        cairo_fill(c);
        colour(c, kFit);
        cairo_set_line_width(c, 2);
        cairo_move_to(c, px(a.weapon.price), py(a.expected));
        cairo_line_to(c, px(b.weapon.price), py(b.expected));
        cairo_stroke(c);
    }

    for (const BalanceRow& r : rows) {
        // A weapon without duels has a win rate of 0 by default and would otherwise be drawn as
        // one that lost them all.
        if (!r.weapon.priced || r.duels == 0) continue;
        const Rgb k = r.flag == "strong" ? kStrong : r.flag == "weak" ? kWeak : kPlain;
        const double x = px(r.weapon.price);
        colour(c, k, 0.6);
        cairo_set_line_width(c, 1.5);
        // The interval goes first, so that the point covers it. The stroke also empties the path,
        // so the arc below starts without a line leading to it.
        cairo_move_to(c, x, py(r.low));
        cairo_line_to(c, x, py(r.high));
        cairo_stroke(c);
        colour(c, k);
        cairo_arc(c, x, py(r.winRate), r.flag.empty() ? 4 : 6, 0, 6.283185307179586);
        cairo_fill(c);
        text(c, x + 7, py(r.winRate) - 5, r.weapon.id, r.flag.empty() ? 10 : 13);
    }

    cairo_destroy(c);
    cairo_surface_flush(surface);
    // The status is kept because the surface is destroyed before it is examined. A surface that
    // could not be created also shows up here, as Cairo hands its error on.
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.string().c_str());
    cairo_surface_destroy(surface);
    // Cairo's and the font library's caches go with the chart: the next one builds them anew.
    cairo_debug_reset_static_data();
    // This comes after the context and surface are gone and Cairo has dropped its static data,
    // since Cairo's font caches hold on to the font library's objects.
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS)
        return "cannot write " + file.string() + ": " + cairo_status_to_string(status);
    return "";
}
