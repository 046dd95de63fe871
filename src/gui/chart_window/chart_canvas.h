#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "output/charts/chart_model.h"
#include "output/charts/chart_preferences.h"

namespace vorlant {

// Where the chart window draws its current page: the page's model drawn by the chart
// painter to fill the widget, magnified by the zoom. Moving the mouse over the plot
// reports the axis values under it.
class ChartCanvas : public QWidget {
    Q_OBJECT

public:
    explicit ChartCanvas(QWidget* parent = nullptr);

    // The page to draw, already interpreted; nullopt draws nothing.
    void SetModel(std::optional<ChartModel> model, const ChartPreferences& preferences);
    const std::optional<ChartModel>& Model() const { return model_; }
    const ChartPreferences& Preferences() const { return preferences_; }

    // The chart as a picture of the given size.
    QImage Render(QSize size) const;

    // "X = value    Y = value" for a point of the widget, empty outside the plot.
    QString PositionText(const QPointF& point) const;

signals:
    void PositionChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<ChartModel> model_;
    ChartPreferences preferences_;
};

}  // namespace vorlant
