/*
 * Draws every icon of the window in code with QPainter. Each icon is a Glyph, a function that
 * paints on a 32 x 32 design grid. NavigationGlyph and ToolbarGlyph map an Icon value or command
 * id to a Glyph, and bare axes stand in for any unknown value. Render scales the grid to a pixel
 * size, and IconOf puts a normal-size and a double-size pixmap into one QIcon. The shared helpers
 * set their own pen or brush, and later drawing in the same glyph inherits those settings.
 * LogoPicture draws three small fixed-size pictures directly.
 */
#include "platform/ui/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "core/CommandIds.h"

namespace kelvane {

namespace {

// Colours shared by the glyphs: navy for outlines and axes, red and green for traces, grey for
// fills.
const QColor kNavy(0, 0, 128);
const QColor kRed(220, 0, 0);
const QColor kGreen(4, 150, 92);
const QColor kGrey(128, 128, 128);

using Glyph = std::function<void(QPainter&)>;

// Round caps and joins give thick strokes rounded ends and corners, which matters when a glyph is
// shrunk to 16 pixels.
QPen Stroke(const QColor& colour, double width = 2.0) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Draws a glyph designed on a 32 x 32 grid into a size x size pixmap.
QPixmap Render(int size, const Glyph& glyph) {
    QPixmap pixmap(size, size);
    // Filling with transparent gives the icon a clear background; a new QPixmap's contents are
    // undefined.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the design grid onto the pixmap. For size 16 the factor is 0.5, so the grid point (28,
    // 28) lands on pixel (14, 14), and pen widths shrink by the same factor.
    painter.scale(size / 32.0, size / 32.0);
    glyph(painter);
    return pixmap;
}

QIcon IconOf(const Glyph& glyph, int size) {
    QIcon icon;
    icon.addPixmap(Render(size, glyph));
    // QIcon chooses among its pixmaps by the size requested. A request at twice the size, such as
    // on a high-density screen, then gets a pixmap drawn at that size instead of an enlarged one.
    icon.addPixmap(Render(size * 2, glyph));
    return icon;
}

// A curve y = f(x) sampled across [x0, x1].
QPainterPath Curve(double x0, double x1, const std::function<double(double)>& f) {
    QPainterPath path;
    path.moveTo(x0, f(x0));
    // Samples every half unit of the grid, which is exact in binary floating point. For 5..29 that
    // gives 49 points, the last exactly at 29.
    for (double x = x0 + 0.5; x <= x1; x += 0.5)
        path.lineTo(x, f(x));
    return path;
}

// Strokes an open path without filling it.
void DrawOpen(QPainter& p, const QPainterPath& path) {
    // Clearing the brush matters because drawPath would otherwise fill the area between the open
    // path's ends with whatever brush an earlier step left.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Axes(QPainter& p) {
    p.setPen(Stroke(kNavy, 1.5));
    // The vertical axis runs from (4, 4) to (4, 28) and the horizontal one from (4, 28) to (29,
    // 28). The trace helpers draw in x 5..29, above y 28.
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
}

void Sine(QPainter& p, double centre, double height, double cycles, const QColor& colour) {
    p.setPen(Stroke(colour));
    DrawOpen(p, Curve(5, 29, [=](double x) {
                 // x 5..29 maps to a phase of 0..cycles·2π. The minus sign makes positive values
                 // rise, because y grows downwards. With centre 16, height 9 and 2 cycles, x = 8
                 // gives a phase of π/2 and y = 7.
                 return centre - height * std::sin((x - 5) / 24.0 * cycles * 2 * M_PI);
             }));
}

void Bars(QPainter& p, const std::vector<double>& heights, const QColor& colour) {
    // The 24 units are shared equally among the bars. Eight bars get a slot of 3 units, each drawn
    // 2 wide after a half-unit gap, all standing on y 28.
    const double width = 24.0 / static_cast<double>(heights.size());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        p.drawRect(QRectF(5 + static_cast<double>(i) * width + 0.5, 28 - heights[i], width - 1.0,
                          heights[i]));
    }
}

void Spectrum(QPainter& p, double base, double scale, const QColor& colour) {
    p.setPen(Stroke(colour, 1.6));
    DrawOpen(p, Curve(5, 29, [=](double x) {
                 // Two Gaussian peaks, 18 high at x 12 and 9 high at x 22, on a floor of 1.5,
                 // scaled and measured up from `base`. With base 28 and scale 1, x = 12 gives
                 // about 28 - 19.5 = 8.5.
                 const double peak = 18 * std::exp(-std::pow(x - 12, 2) / 3) +
                                     9 * std::exp(-std::pow(x - 22, 2) / 2);
                 return base - scale * (peak + 1.5);
             }));
}

void Magnifier(QPainter& p, const QPointF& centre, double radius) {
    p.setPen(Stroke(kNavy, 2.5));
    // The lens is white at alpha 200 of 255, so what lies beneath still shows faintly through it.
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(centre, radius, radius);
    // The handle runs diagonally from 0.7·r·(1, 1), whose distance 0.7·√2 ≈ 0.99·r puts it on the
    // rim, out to about 2.26·r from the centre.
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.6, radius * 1.6));
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    // d is the unit direction and n the perpendicular. The two head strokes each go 6 units back
    // along d and 5 to either side. The caller's pen is used.
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(to, to - d * 6 + n * 5);
    p.drawLine(to, to - d * 6 - n * 5);
}

void ChannelGlyph(QPainter& p, const QString& text) {
    p.setPen(Stroke(kNavy, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The pixel size is in grid units, so the text scales with the painter like the rest of the
    // glyph.
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    // The digit sits in the upper band, y 2..16, and a red two-cycle sine centred at y 22 lies
    // below it.
    p.drawText(QRectF(3, 2, 26, 14), Qt::AlignCenter, text);
    Sine(p, 22, 4, 2, kRed);
}

Glyph NavigationGlyph(Icon icon) {
    switch (icon) {
        case Icon::Recording:  // recording: a microphone
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy));
                p.setBrush(kGrey);
                p.drawRoundedRect(QRectF(11, 3, 10, 16), 5, 5);
                p.setBrush(Qt::NoBrush);
                // Arc angles are in sixteenths of a degree. A start of 180° with a span of 180°
                // draws the lower half, the stand around the capsule.
                p.drawArc(QRectF(7, 8, 18, 16), 180 * 16, 180 * 16);
                p.drawLine(QPointF(16, 24), QPointF(16, 29));
                p.drawLine(QPointF(10, 29), QPointF(22, 29));
                p.setPen(Qt::NoPen);
                p.setBrush(kRed);
                p.drawEllipse(QPointF(26, 6), 4, 4);
            };
        case Icon::Generator:  // generator: a sine leaving a box
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 1.5));
                p.setBrush(QColor(230, 230, 245));
                p.drawRect(QRectF(3, 9, 12, 14));
                p.drawEllipse(QPointF(9, 16), 3, 3);
                p.setPen(Stroke(kRed));
                DrawOpen(p, Curve(15, 30, [](double x) {
                             // One full cycle across x 15..30, amplitude 7 around y 16, leaving
                             // the box at its right edge.
                             return 16 - 7 * std::sin((x - 15) / 15 * 2 * M_PI);
                         }));
            };
        case Icon::Parameters:  // parameters: three sliders
            return [](QPainter& p) {
                const double knobs[] = {10, 22, 15};
                for (int i = 0; i < 3; ++i) {
                    const double y = 8 + i * 8;
                    p.setPen(Stroke(kNavy));
                    p.drawLine(QPointF(4, y), QPointF(28, y));
                    p.setPen(Stroke(kNavy, 1.2));
                    p.setBrush(i == 1 ? kRed : kGrey);
                    // Handles at x 10, 22 and 15 on tracks at y 8, 16 and 24. The middle one is
                    // red.
                    p.drawRect(QRectF(knobs[i] - 2.5, y - 3.5, 5, 7));
                }
            };
        case Icon::Playing:  // playing: a loudspeaker with sound waves
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 1.5));
                p.setBrush(kGrey);
                QPolygonF cone;
                cone << QPointF(4, 12) << QPointF(9, 12) << QPointF(16, 6) << QPointF(16, 26)
                     << QPointF(9, 20) << QPointF(4, 20);
                p.drawPolygon(cone);
                p.setPen(Stroke(kRed));
                p.setBrush(Qt::NoBrush);
                // Each arc spans from -60° to +60° around 3 o'clock. Qt measures angles
                // counter-clockwise from there, so the arcs open towards the cone.
                p.drawArc(QRectF(13, 10, 8, 12), -60 * 16, 120 * 16);
                p.drawArc(QRectF(12, 5, 16, 22), -60 * 16, 120 * 16);
            };
        case Icon::Channel1:
            return [](QPainter& p) { ChannelGlyph(p, QStringLiteral("1")); };
        case Icon::Channel2:
            return [](QPainter& p) { ChannelGlyph(p, QStringLiteral("2")); };
        case Icon::BothChannels:  // both channels: two traces
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 1.5));
                p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
                Sine(p, 11, 4, 2, kRed);
                Sine(p, 22, 4, 3, kGreen);
            };
        case Icon::Waveform:  // waveform
            return [](QPainter& p) {
                Axes(p);
                Sine(p, 16, 9, 2, kRed);
            };
        case Icon::WaveformStatistics:  // waveform statistics: a trace with its peak and RMS levels
            return [](QPainter& p) {
                Axes(p);
                p.setPen(QPen(kGreen, 1.2, Qt::DashLine));
                p.drawLine(QPointF(5, 7), QPointF(29, 7));
                p.drawLine(QPointF(5, 13), QPointF(29, 13));
                Sine(p, 16, 9, 1.5, kRed);
            };
        case Icon::Orbit:  // orbit: a Lissajous figure
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 1.2));
                p.drawLine(QPointF(16, 3), QPointF(16, 29));
                p.drawLine(QPointF(3, 16), QPointF(29, 16));
                p.setPen(Stroke(kRed));
                QPainterPath path;
                for (int i = 0; i <= 120; ++i) {
                    const double t = i / 120.0 * 2 * M_PI;
                    const QPointF point(16 + 12 * std::sin(t), 16 - 10 * std::sin(2 * t + 0.6));
                    // x = sin t and y = sin(2t + 0.6) over a full period. The 121 points end where
                    // they began, so the figure closes.
                    i == 0 ? path.moveTo(point) : path.lineTo(point);
                }
                DrawOpen(p, path);
            };
        case Icon::PowerSpectrum:  // power spectrum: filled bars
            return [](QPainter& p) {
                Axes(p);
                Bars(p, {3, 6, 22, 8, 4, 12, 3, 2}, kRed);
            };
        case Icon::AmplitudeSpectrum:  // amplitude spectrum: a line spectrum
            return [](QPainter& p) {
                Axes(p);
                Spectrum(p, 28, 1.0, kRed);
            };
        case Icon::WaveformAmplitude:  // waveform over spectrum
            return [](QPainter& p) {
                Axes(p);
                Sine(p, 9, 5, 2, kRed);
                Bars(p, {2, 5, 12, 4, 2, 7, 2, 1}, kNavy);
            };
        case Icon::SpectrumArray:  // spectrum array: a waterfall of staggered spectra, the newest
                                   // in front
            return [](QPainter& p) {
                for (int row = 3; row >= 0; --row) {
                    // Rows are drawn from back to front. Row 3 is shifted by (10.5, -15) and drawn
                    // first, and row 0 comes last with no shift, so each nearer row's white fill
                    // covers the rows behind it.
                    const double dx = row * 3.5, dy = -row * 5.0;
                    QPainterPath curve = Curve(3, 21, [](double x) {
                        return 29 - 14 * std::exp(-std::pow(x - 9, 2) / 2.5) -
                               6 * std::exp(-std::pow(x - 16, 2) / 1.5);
                    });
                    curve.translate(dx, dy);
                    QPainterPath area = curve;
                    area.lineTo(21 + dx, 29 + dy);
                    area.lineTo(3 + dx, 29 + dy);
                    area.closeSubpath();
                    p.fillPath(area, Qt::white);  // hides the older rows behind
                    p.setPen(Stroke(row == 0 ? kRed : kNavy, 1.4));
                    DrawOpen(p, curve);
                }
            };
        case Icon::Filtering:  // filtering: a band-pass response
            return [](QPainter& p) {
                Axes(p);
                p.setPen(Stroke(kRed));
                QPolygonF band;
                band << QPointF(5, 27) << QPointF(10, 27) << QPointF(14, 8) << QPointF(21, 8)
                     << QPointF(25, 27) << QPointF(29, 27);
                p.drawPolyline(band);
            };
        case Icon::Envelope:  // envelope: a modulated carrier and its outline
            return [](QPainter& p) {
                Axes(p);
                p.setPen(Stroke(kRed, 1.2));
                DrawOpen(p, Curve(5, 29, [](double x) {
                             return 16 -
                                    10 * std::sin((x - 5) / 24 * M_PI) * std::sin((x - 5) * 1.6);
                         }));
                p.setPen(Stroke(kNavy, 1.8));
                DrawOpen(p, Curve(5, 29, [](double x) {
                             return 16 - 10 * std::sin((x - 5) / 24 * M_PI);
                         }));
            };
        case Icon::Octave11:  // 1/1 octave: a few wide bands
            return [](QPainter& p) {
                Axes(p);
                Bars(p, {8, 14, 20, 12}, kGreen);
            };
        case Icon::Octave13:  // 1/3 octave: many narrow bands
            return [](QPainter& p) {
                Axes(p);
                Bars(p, {5, 7, 10, 13, 16, 20, 18, 14, 11, 9, 12, 7}, kGreen);
            };
        case Icon::WaveletLine:  // wavelet curves: stacked traces, each a scale
            return [](QPainter& p) {
                for (int level = 0; level < 4; ++level) {
                    const double y = 6 + level * 7;
                    p.setPen(Stroke(level == 0 ? kRed : kNavy, 1.4));
                    DrawOpen(p, Curve(4, 28, [=](double x) {
                                 // The trace is (1 - u²)·exp(-u²/2), 3 units deep, on baselines at
                                 // y 6, 13, 20 and 27. Its width grows with the level: 2, 3.5, 5
                                 // and 6.5.
                                 const double u = (x - 16) / (2.0 + level * 1.5);
                                 return y - 3 * (1 - u * u) * std::exp(-u * u / 2);
                             }));
                }
            };
        case Icon::WaveletColor:  // wavelet colour map: time by scale in colour
            return [](QPainter& p) {
                for (int row = 0; row < 6; ++row) {
                    for (int column = 0; column < 6; ++column) {
                        // v is between 0 and 1. Hue runs from 0.66 (blue) at v 0 to 0 (red) at v
                        // 1. Six by six cells of 4 units fill the 24-unit square that is framed
                        // afterwards.
                        const double v = std::sin(column * 0.9 + row * 0.5) * 0.5 + 0.5;
                        p.fillRect(
                            QRectF(4 + column * 4, 4 + row * 4, 4, 4),
                            QColor::fromHsvF(static_cast<float>(0.66 * (1 - v)), 1.0f, 1.0f));
                    }
                }
                p.setPen(Stroke(kNavy, 1.2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(4, 4, 24, 24));
            };
        case Icon::ZoomSpectrum:  // zoom spectrum: a magnified peak
            return [](QPainter& p) {
                Axes(p);
                Spectrum(p, 28, 0.6, kRed);
                Magnifier(p, QPointF(20, 11), 6);
            };
        case Icon::Analyser:  // spectrum analyser: a noise floor with a marked tone
            return [](QPainter& p) {
                Axes(p);
                p.setPen(Stroke(QColor(190, 190, 210), 1.0));
                for (double y = 10; y < 28; y += 6)
                    p.drawLine(QPointF(5, y), QPointF(29, y));
                p.setPen(Stroke(kRed, 1.4));
                DrawOpen(p, Curve(5, 29, [](double x) {
                             // A ripple of ±1.5 around y 24 stands for noise. A peak 17 high at x
                             // 17 rises to about y 7, under the navy triangle whose point is at
                             // (17, 5.5).
                             return 24 - 1.5 * std::sin(x * 2.3) -
                                    17 * std::exp(-std::pow(x - 17, 2) / 1.2);
                         }));
                p.setPen(Stroke(kNavy, 1.2));
                p.drawLine(QPointF(14.5, 2.5), QPointF(19.5, 2.5));
                p.drawLine(QPointF(14.5, 2.5), QPointF(17, 5.5));
                p.drawLine(QPointF(19.5, 2.5), QPointF(17, 5.5));
            };
        case Icon::Spectrogram:  // spectrogram: time by frequency in colour, a rising tone
            return [](QPainter& p) {
                for (int row = 0; row < 6; ++row) {
                    for (int column = 0; column < 6; ++column) {
                        // The ridge peaks where row = 5 - column. Column 0 peaks at the bottom row
                        // and column 5 at the top, so the tone rises over time. v runs from 0.15
                        // to 0.95 and drives both hue and brightness.
                        const double ridge = std::exp(-std::pow(row - (5 - column), 2) / 0.8);
                        const double v = 0.15 + 0.8 * ridge;
                        p.fillRect(QRectF(4 + column * 4, 4 + row * 4, 4, 4),
                                   QColor::fromHsvF(static_cast<float>(0.75 - 0.6 * v), 0.8f,
                                                    static_cast<float>(0.35 + 0.65 * v)));
                    }
                }
                p.setPen(Stroke(kNavy, 1.2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(4, 4, 24, 24));
            };
        case Icon::LevelMeters:  // level meters: two bars, green to red, and a hold mark
            return [](QPainter& p) {
                for (const double y : {8.0, 19.0}) {
                    // The upper bar is 20 long: 14 units of green, then 6 of orange from x 18. The
                    // lower bar is 14 long and all green. Each bar is then framed 24 wide.
                    const double length = y < 10 ? 20 : 14;
                    p.fillRect(QRectF(4, y, std::min(length, 14.0), 6), kGreen);
                    if (length > 14) p.fillRect(QRectF(18, y, length - 14, 6), QColor(230, 160, 0));
                    p.setPen(Stroke(kNavy, 1.0));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(QRectF(4, y, 24, 6));
                }
                p.setPen(Stroke(kRed, 1.6));
                // The hold mark spans y 6..16, so it crosses the upper bar only.
                p.drawLine(QPointF(25, 6), QPointF(25, 16));
            };
        case Icon::Distortion:  // distortion analyser: a fundamental and falling harmonics
            return [](QPainter& p) {
                Axes(p);
                const double heights[] = {22, 11, 7, 4, 2.5};
                for (int k = 0; k < 5; ++k) {
                    // Five bars 3 units wide, 4.5 apart, standing on y 27. The fundamental is navy
                    // and the harmonics green.
                    p.fillRect(QRectF(7 + k * 4.5, 27 - heights[k], 3, heights[k]),
                               k == 0 ? kNavy : kGreen);
                }
            };
        case Icon::Correlation:  // correlation: a symmetric decaying cosine
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 1.2));
                p.drawLine(QPointF(16, 3), QPointF(16, 29));
                p.drawLine(QPointF(3, 22), QPointF(29, 22));
                p.setPen(Stroke(kRed));
                DrawOpen(p, Curve(3, 29, [](double x) {
                             const double u = x - 16;
                             // exp(-|u|/6)·cos(0.9u) is symmetric about x 16. It reaches its full
                             // 16 units there, at y 6, above a baseline at y 22.
                             return 22 - 16 * std::exp(-std::abs(u) / 6) * std::cos(u * 0.9);
                         }));
            };
    }
    // Reached for any Icon value without a case, since the switch has no default. That value gets
    // bare axes.
    return [](QPainter& p) { Axes(p); };
}

Glyph ToolbarGlyph(int command) {
    switch (command) {
        case CmdRead:  // an open folder
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2));
                p.setBrush(QColor(240, 200, 90));
                QPolygonF folder;
                folder << QPointF(3, 8) << QPointF(12, 8) << QPointF(14, 11) << QPointF(28, 11)
                       << QPointF(28, 27) << QPointF(3, 27);
                p.drawPolygon(folder);
            };
        case CmdSave:  // a diskette
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2));
                p.setBrush(QColor(90, 110, 200));
                p.drawRect(QRectF(4, 4, 24, 24));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(9, 4, 14, 9));
                p.drawRect(QRectF(8, 18, 16, 10));
            };
        case CmdRecording:
            return [](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(kRed);
                p.drawEllipse(QPointF(16, 16), 11, 11);
            };
        case CmdSignalGenerator:
            return NavigationGlyph(Icon::Generator);
        case CmdPlaying:
            return [](QPainter& p) {
                p.setPen(Stroke(kGreen, 2));
                p.setBrush(kGreen);
                QPolygonF play;
                play << QPointF(8, 5) << QPointF(27, 16) << QPointF(8, 27);
                p.drawPolygon(play);
            };
        case CmdStopAll:
            return [](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(kNavy);
                p.drawRect(QRectF(6, 6, 20, 20));
            };
        case CmdRefresh:  // a circular arrow
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 3));
                // The arc starts at 40° and sweeps 280° counter-clockwise, leaving an 80° gap on
                // the right. The arrow head sits at the arc's upper end.
                p.drawArc(QRectF(5, 5, 22, 22), 40 * 16, 280 * 16);
                p.setPen(Qt::NoPen);
                p.setBrush(kNavy);
                QPolygonF head;
                head << QPointF(21, 2) << QPointF(29, 9) << QPointF(19, 12);
                p.drawPolygon(head);
            };
        case CmdScaleDown:  // the trace grows: a magnifier with a plus
        case CmdScaleUp:    // the trace shrinks: a magnifier with a minus
            // Both commands share this lambda, which captures `command`. The minus is always
            // drawn, and only CmdScaleDown adds the vertical stroke that makes it a plus.
            return [command](QPainter& p) {
                Magnifier(p, QPointF(13, 13), 9);
                p.setPen(Stroke(kRed, 3));
                p.drawLine(QPointF(8, 13), QPointF(18, 13));
                if (command == CmdScaleDown) p.drawLine(QPointF(13, 8), QPointF(13, 18));
            };
        case CmdEnlarge:  // arrows pointing outwards
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2.5));
                Arrow(p, QPointF(13, 16), QPointF(3, 16));
                Arrow(p, QPointF(19, 16), QPointF(29, 16));
            };
        case CmdCompress:  // arrows pointing inwards
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2.5));
                // Each arrow points from an outer edge towards the middle, ending 3 units either
                // side of x 16.
                Arrow(p, QPointF(2, 16), QPointF(13, 16));
                Arrow(p, QPointF(30, 16), QPointF(19, 16));
            };
        case CmdMoveLeft:
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 3));
                Arrow(p, QPointF(28, 16), QPointF(4, 16));
            };
        case CmdMoveRight:
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 3));
                Arrow(p, QPointF(4, 16), QPointF(28, 16));
            };
        case CmdResetView:  // "1:1"
            return [](QPainter& p) {
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPixelSize(17);
                font.setBold(true);
                p.setFont(font);
                p.setPen(kNavy);
                // The font size is in grid units, so 17 becomes 8.5 pixels in a 16-pixel icon.
                p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("1:1"));
            };
        case CmdScreenCopy:  // a framed picture of a trace
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(3, 5, 26, 22));
                Sine(p, 16, 6, 1.5, kRed);
            };
        case CmdDataCopy:  // a table of numbers
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 1.6));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(4, 4, 24, 24));
                for (int i = 1; i < 4; ++i)
                    p.drawLine(QPointF(4, 4 + i * 6), QPointF(28, 4 + i * 6));
                p.drawLine(QPointF(14, 4), QPointF(14, 28));
            };
        case CmdHelp:
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2));
                p.setBrush(QColor(255, 255, 160));
                p.drawEllipse(QPointF(16, 16), 13, 13);
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPixelSize(20);
                font.setBold(true);
                p.setFont(font);
                p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
            };
        case CmdHome:  // a house
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2));
                p.setBrush(QColor(230, 230, 245));
                QPolygonF house;
                house << QPointF(16, 3) << QPointF(29, 15) << QPointF(25, 15) << QPointF(25, 28)
                      << QPointF(7, 28) << QPointF(7, 15) << QPointF(3, 15);
                p.drawPolygon(house);
                p.setBrush(kRed);
                p.drawRect(QRectF(13, 19, 6, 9));
            };
        case CmdFitLevel:  // a trace between two bars that close on its peaks
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2));
                p.drawLine(QPointF(3, 5), QPointF(29, 5));
                p.drawLine(QPointF(3, 27), QPointF(29, 27));
                // Each arrow starts outside its bar and ends 4 units past it, pointing at the
                // trace. The top arrow crosses y 5 and the bottom one y 27.
                Arrow(p, QPointF(24, 1), QPointF(24, 9));
                Arrow(p, QPointF(24, 31), QPointF(24, 23));
                Sine(p, 16, 10, 1.0, kRed);
            };
        case CmdAbout:
            return [](QPainter& p) {
                p.setPen(Stroke(kNavy, 2));
                p.setBrush(QColor(220, 230, 255));
                p.drawEllipse(QPointF(16, 16), 13, 13);
                QFont font(QStringLiteral("DejaVu Serif"));
                font.setPixelSize(20);
                font.setBold(true);
                p.setFont(font);
                p.drawText(QRectF(0, 1, 32, 32), Qt::AlignCenter, QStringLiteral("i"));
            };
        default:
            // Any command without a case of its own gets bare axes.
            return [](QPainter& p) { Axes(p); };
    }
}

}  // namespace

QIcon NavigationIcon(Icon icon) {
    // Navigation icons are drawn at 32 and 64 pixels, toolbar icons at 16 and 32.
    return IconOf(NavigationGlyph(icon), 32);
}

QIcon ToolbarIcon(int command) {
    return IconOf(ToolbarGlyph(command), 16);
}

QPixmap LogoPicture(int which) {
    const QSize sizes[] = {{30, 14}, {18, 14}, {16, 14}};
    // A `which` outside 0..2 takes entry 0's 30 x 14 size. Because the branches test only 1 and 2,
    // it also gets the logo drawing.
    const QSize size = sizes[which >= 0 && which < 3 ? which : 0];
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (which == 1) {  // an envelope
        p.setPen(Stroke(kNavy, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 15, 10));
        // The polyline from both top corners down to (9, 8) draws the envelope's flap.
        p.drawPolyline(QPolygonF{QPointF(1.5, 2.5), QPointF(9, 8), QPointF(16.5, 2.5)});
    } else if (which == 2) {  // a globe
        p.setPen(Stroke(kNavy, 1.2));
        p.setBrush(QColor(200, 220, 255));
        p.drawEllipse(QPointF(8, 7), 6, 6);
        // A narrow ellipse forms a meridian and the line below forms the equator.
        p.drawEllipse(QPointF(8, 7), 2.5, 6);
        p.drawLine(QPointF(2, 7), QPointF(14, 7));
    } else {  // the product logo: a red trace on a navy plate
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawRoundedRect(QRectF(0.5, 0.5, 29, 13), 3, 3);
        p.setPen(Stroke(QColor(255, 90, 90), 1.6));
        DrawOpen(p,
                 Curve(3, 27, [](double x) { return 7 - 4 * std::sin((x - 3) / 24 * 4 * M_PI); }));
    }
    return pixmap;
}

QIcon ApplicationIcon() {
    // The application icon reuses the Waveform navigation glyph, at the same two sizes.
    return NavigationIcon(Icon::Waveform);
}

}  // namespace kelvane
