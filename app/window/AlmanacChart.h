#pragma once
// The Almanac's day chart: the sun's and the moon's heights above their rise/set
// horizon through the local day (Report::DayCurvesOf), the twilights and the golden and
// blue hours shaded from the day's sky details, a line at "now" on today, and the local
// clock's hours along the time axis. Drawn with QPainter as vectors, so it is sharp at
// any scale and prints as it shows; nothing here computes a figure.
#include <QWidget>

#include <optional>

#include "DayCurves.h"
#include "SkyReport.h"

namespace Orvana {

struct TAlmanacChartData {
  Report::TDayCurves Curves;
  std::optional<VelCal::TSkyReport> Sky;
  std::optional<TDateTime> NowUT;  ///< the line at "now", when the day is today
};

class TAlmanacChart : public QWidget {
  Q_OBJECT

public:
  explicit TAlmanacChart(QWidget* Parent = nullptr);

  void SetData(TAlmanacChartData Data);
  const TAlmanacChartData& Data() const { return m_data; }

  /// The lowest and highest heights on the vertical axis, degrees.
  static constexpr double kLowDeg = -40;
  static constexpr double kHighDeg = 90;

  /// The plot area within Bounds (the axes' labels outside it) on Device (none: the
  /// screen).
  QRectF PlotArea(const QRectF& Bounds, const QPaintDevice* Device = nullptr) const;
  /// Where a universal instant of the day and a height fall in Plot.
  QPointF MapPoint(const QRectF& Plot, TDateTime UT, double HeightDeg) const;
  /// Draws the whole chart into Bounds (the widget's paint and the printout).
  void Paint(QPainter& Painter, const QRectF& Bounds, const QPalette& Colours) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  TAlmanacChartData m_data;
};

}  // namespace Orvana
