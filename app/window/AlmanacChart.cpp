#include "AlmanacChart.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvana {
namespace {

QColor mix(const QColor& A, const QColor& B, double T) {
  return QColor::fromRgbF(float(A.redF() * (1 - T) + B.redF() * T),
                          float(A.greenF() * (1 - T) + B.greenF() * T),
                          float(A.blueF() * (1 - T) + B.blueF() * T));
}

/// Src (perhaps translucent) over the opaque Dst.
QColor over(const QColor& Dst, const QColor& Src) {
  const double a = Src.alphaF();
  return mix(Dst, QColor(Src.red(), Src.green(), Src.blue()), a);
}

}  // namespace

TAlmanacChart::TAlmanacChart(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("AlmanacChart"));
  setAccessibleName(tr("Day chart"));
  setAccessibleDescription(
      tr("The sun's and the moon's heights above the horizon through the local day"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::NoFocus);
}

void TAlmanacChart::SetData(TAlmanacChartData Data) {
  m_data = std::move(Data);
  update();
}

QSize TAlmanacChart::sizeHint() const {
  const int em = fontMetrics().height();
  return {em * 40, em * 16};
}

QSize TAlmanacChart::minimumSizeHint() const {
  const int em = fontMetrics().height();
  return {em * 16, em * 8};
}

QRectF TAlmanacChart::PlotArea(const QRectF& Bounds, const QPaintDevice* Device) const {
  const QFontMetricsF fm(font(), Device);
  const double left = fm.horizontalAdvance(QStringLiteral("-40°")) + fm.height() * 0.6;
  const double bottom = fm.height() * 1.6;
  const double top = fm.height() * 0.6;
  const double right = fm.horizontalAdvance(QStringLiteral("00:00")) * 0.6;
  return Bounds.adjusted(left, top, -right, -bottom);
}

QPointF TAlmanacChart::MapPoint(const QRectF& Plot, TDateTime UT, double HeightDeg) const {
  const double start = m_data.Curves.Day.StartUT;
  const double span = std::max(1e-9, double(m_data.Curves.Day.EndUT) - start);
  const double x = Plot.left() + (double(UT) - start) / span * Plot.width();
  const double y = Plot.top() + (kHighDeg - HeightDeg) / (kHighDeg - kLowDeg) * Plot.height();
  return {x, y};
}

void TAlmanacChart::Paint(QPainter& P, const QRectF& Bounds, const QPalette& Colours) const {
  // Painted for speed as well as looks: every large area is an opaque, pixel-aligned
  // rectangle with its colours composed here (the raster engine fills those at memory
  // speed, where a translucent or antialiased fill of a tall area costs a blend of
  // every pixel, spread over threads), and the curves are filled ribbons rather than
  // stroked paths (no joins to build).
  P.save();
  P.setRenderHint(QPainter::Antialiasing, true);
  P.setFont(font());
  const QRectF plotF = PlotArea(Bounds, P.device());
  const QRect plot(
      QPoint(int(std::lround(plotF.left())), int(std::lround(plotF.top()))),
      QPoint(int(std::lround(plotF.right())) - 1, int(std::lround(plotF.bottom())) - 1));
  const QColor base = Colours.color(QPalette::Base);
  const QColor text = Colours.color(QPalette::Text);
  const bool dark = base.lightnessF() < 0.5;
  const QColor night = dark ? QColor(10, 14, 40) : QColor(40, 50, 100);
  const QColor day = dark ? QColor(60, 90, 140) : QColor(200, 225, 250);
  const QColor aboveHorizon(255, 255, 255, dark ? 18 : 40);
  const QColor hourLine(255, 255, 255, 40);
  const TDateTime dayStart = m_data.Curves.Day.StartUT;
  const TDateTime dayEnd = m_data.Curves.Day.EndUT;
  const auto xOf = [&](TDateTime UT) { return int(std::lround(MapPoint(plotF, UT, 0).x())); };
  const auto yOf = [&](double Deg) { return int(std::lround(MapPoint(plotF, dayStart, Deg).y())); };

  // The layers of the background, bottom first: the night, each twilight from its dawn
  // to its dusk (the lighter over the darker; a missing end is the day's edge when the
  // sun stays above that depth at the other end), then the blue and golden hours.
  struct TLayer {
    int X0, X1;
    QColor Colour;  // may be translucent
  };
  std::vector<TLayer> layers;
  const auto span = [&](TDateTime A, TDateTime B, const QColor& C) {
    layers.push_back({std::clamp(xOf(A), plot.left(), plot.right() + 1),
                      std::clamp(xOf(B), plot.left(), plot.right() + 1), C});
  };
  if (m_data.Sky) {
    const VelCal::TSkyReport& s = *m_data.Sky;
    const auto band = [&](const std::optional<VelCal::TLocalInstant>& Dawn,
                          const std::optional<VelCal::TLocalInstant>& Dusk, double T) {
      if (!Dawn && !Dusk) return;
      span(Dawn ? Dawn->UT : dayStart, Dusk ? Dusk->UT : dayEnd, mix(night, day, T));
    };
    band(s.AstronomicalDawn, s.AstronomicalDusk, 0.25);
    band(s.NauticalDawn, s.NauticalDusk, 0.5);
    band(s.CivilDawn, s.CivilDusk, 0.75);
    const bool sunAllDay = s.DayLengthMinutes > 0 && !s.CivilDawn && !s.CivilDusk;
    if (sunAllDay) span(dayStart, dayEnd, mix(night, day, 0.75));
    for (const VelCal::TLocalSpan& b : s.BlueHours)
      span(b.Start.UT, b.End.UT, QColor(70, 110, 220, 150));
    for (const VelCal::TLocalSpan& g : s.GoldenHours)
      span(g.Start.UT, g.End.UT, QColor(240, 180, 60, 130));
  }
  // The background's colour at pixel column X: the layers over it composed.
  const auto colourAt = [&](int X) {
    QColor c = night;
    for (const TLayer& l : layers)
      if (X >= l.X0 && X < l.X1) c = over(c, l.Colour);
    return c;
  };
  // Columns where the background changes; between two of them one colour.
  std::vector<int> edges{plot.left(), plot.right() + 1};
  for (const TLayer& l : layers) edges.insert(edges.end(), {l.X0, l.X1});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // Above the horizon the day is lighter.
  const int horizon = std::clamp(yOf(0), plot.top(), plot.bottom() + 1);
  P.setPen(Qt::NoPen);
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int x0 = edges[i], x1 = edges[i + 1];
    if (x1 <= x0) continue;
    const QColor c = colourAt(x0);
    P.fillRect(QRect(x0, plot.top(), x1 - x0, horizon - plot.top()), over(c, aboveHorizon));
    P.fillRect(QRect(x0, horizon, x1 - x0, plot.bottom() + 1 - horizon), c);
  }

  // The local clock's hours: a faint line each (its colour composed over the
  // background there) and a tick under the plot.
  const QFontMetricsF fm(font(), P.device());  // a printer's metrics are not the screen's
  const double em = fm.height();
  QString timeFormat = QLocale().timeFormat(QLocale::ShortFormat);
  timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss?")));  // no seconds
  const double labelWidth =
      fm.horizontalAdvance(QLocale().toString(QTime(23, 0), timeFormat)) + em * 0.8;
  const int tick = std::max(2, int(std::lround(em * 0.25)));
  double lastLabelX = -1e9;
  for (const Report::THourTick& t : m_data.Curves.Hours) {
    const int x = xOf(t.UT);
    if (x >= plot.left() && x <= plot.right()) {
      const QColor c = colourAt(x);
      P.fillRect(QRect(x, plot.top(), 1, horizon - plot.top()),
                 over(over(c, aboveHorizon), hourLine));
      P.fillRect(QRect(x, horizon, 1, plot.bottom() + 1 - horizon), over(c, hourLine));
    }
    P.fillRect(QRect(x, plot.bottom() + 1, 1, tick), text);
    if (x - lastLabelX < labelWidth) continue;
    lastLabelX = x;
    P.setPen(text);
    P.drawText(QRectF(x - labelWidth / 2, plotF.bottom() + em * 0.3, labelWidth, em),
               Qt::AlignHCenter | Qt::AlignTop, QLocale().toString(QTime(t.Hour, 0), timeFormat));
  }
  // Height grid and labels; the horizon stronger.
  for (int deg = -30; deg <= 90; deg += 30) {
    const int y = yOf(deg);
    if (deg == 0)
      P.fillRect(QRect(plot.left(), y - 1, plot.width(), 2), QColor(255, 255, 255, 200));
    else
      P.fillRect(QRect(plot.left(), y, plot.width(), 1), QColor(255, 255, 255, 60));
    P.setPen(text);
    P.drawText(QRectF(Bounds.left(), y - em / 2, plotF.left() - Bounds.left() - 4, em),
               Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(deg) + QChar(0x00B0));
  }

  // The curves, clipped to the plot: each a ribbon Width wide along its points.
  P.setClipRect(plot);
  const auto curve = [&](const std::vector<Report::TCurvePoint>& Points, const QColor& C,
                         double Width) {
    if (Points.size() < 2) return;
    QPolygonF line;
    line.reserve(qsizetype(Points.size()));
    for (const Report::TCurvePoint& q : Points) line << MapPoint(plotF, q.UT, double(q.HeightDeg));
    const qsizetype n = line.size();
    QPolygonF ribbon(2 * n);
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF d = line[std::min(n - 1, i + 1)] - line[std::max<qsizetype>(0, i - 1)];
      const double length = std::max(1e-9, std::hypot(d.x(), d.y()));
      const QPointF normal(-d.y() / length * Width / 2, d.x() / length * Width / 2);
      ribbon[i] = line[i] + normal;
      ribbon[2 * n - 1 - i] = line[i] - normal;
    }
    P.setPen(Qt::NoPen);
    P.setBrush(C);
    P.drawPolygon(ribbon, Qt::WindingFill);
  };
  curve(m_data.Curves.Moon, QColor(210, 210, 225), std::max(1.5, em / 8));
  curve(m_data.Curves.Sun, QColor(255, 200, 40), std::max(2.0, em / 6));
  // The line at "now", dashed.
  if (m_data.NowUT && *m_data.NowUT >= dayStart && *m_data.NowUT < dayEnd) {
    const int w = std::max(1, int(std::lround(em / 10)));
    const int x = xOf(*m_data.NowUT) - w / 2;
    const int dash = std::max(3, int(std::lround(em / 3)));
    for (int y = plot.top(); y <= plot.bottom(); y += 2 * dash)
      P.fillRect(QRect(x, y, w, std::min(dash, plot.bottom() + 1 - y)), QColor(255, 80, 80));
  }
  P.setClipping(false);
  // The frame.
  P.fillRect(QRect(plot.left(), plot.top(), plot.width(), 1), text);
  P.fillRect(QRect(plot.left(), plot.bottom(), plot.width(), 1), text);
  P.fillRect(QRect(plot.left(), plot.top(), 1, plot.height()), text);
  P.fillRect(QRect(plot.right(), plot.top(), 1, plot.height()), text);
  // The legend, top left inside the plot.
  const QString sun = tr("Sun");
  const QString moon = tr("Moon");
  double x = plotF.left() + em * 0.5;
  const double y = plotF.top() + em * 0.5;
  for (const auto& [name, colour] :
       {std::pair{sun, QColor(255, 200, 40)}, std::pair{moon, QColor(210, 210, 225)}}) {
    P.fillRect(QRectF(x, y + em * 0.35, em * 0.9, em * 0.3), colour);
    x += em * 1.2;
    P.setPen(Qt::white);
    P.drawText(QPointF(x, y + em * 0.8), name);
    x += fm.horizontalAdvance(name) + em;
  }
  P.restore();
}

void TAlmanacChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Paint(p, QRectF(rect()), palette());
}

}  // namespace Orvana
