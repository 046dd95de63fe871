/*
 * Shows one chart page as a widget. SetModel stores the page model and preferences and schedules a
 * repaint. paintEvent draws to the screen and Render draws to an offscreen image, both through a
 * ChartPainter built from the stored preferences. Mouse moves turn the pointer position into axis
 * values through that same painter and emit them as text, and leaving the widget emits empty text.
 */
#include "gui/chart_window/chart_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "gui/support/qt_text.h"
#include "output/charts/chart_axis.h"
#include "output/painter/chart_painter.h"

namespace vorlant {
namespace {

// The mouse position shows a digit more than the axis labels do.
constexpr int kExtraPositionDecimals = 1;

}  // namespace

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {
    // Without tracking, mouseMoveEvent fires only while a button is held, so the position text
    // would not follow a free pointer.
    setMouseTracking(true);
    // Qt then skips erasing the background before paintEvent; the branch with no model fills the
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void ChartCanvas::SetModel(std::optional<ChartModel> model, const ChartPreferences& preferences) {
    model_ = std::move(model);
    preferences_ = preferences;
    update();
}

QImage ChartCanvas::Render(QSize size) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The painter draws over white. With no model the caller still gets a white image of the
    // requested size.
    image.fill(Qt::white);
    if (!model_) return image;
    QPainter painter(&image);
    ChartPainter(preferences_).Paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), *model_);
    return image;
}

QString ChartCanvas::PositionText(const QPointF& point) const {
    if (!model_) return {};
    // The lookup uses the widget's own rectangle and horizontal DPI, the same rectangle paintEvent
    // paints into, so the values match the picture on screen.
    std::optional<QPointF> value =
        ChartPainter(preferences_)
            .ValueAt(QRectF(rect()), *model_, point, static_cast<double>(logicalDpiX()));
    if (!value) return {};
    // A horizontal chart lies on its side: its y axis runs along the bottom and its x axis up the
    // left. Each value therefore takes its decimals from the axis it is read against.
    const AxisModel& bottom = model_->horizontal ? model_->y_axis : model_->x_axis;
    const AxisModel& left = model_->horizontal ? model_->x_axis : model_->y_axis;
    // With 2 decimals on the bottom axis, X is shown with 3.
    return QStringLiteral("X = ") +
           ToQString(AxisLabel(value->x(), bottom.scale.decimals + kExtraPositionDecimals)) +
           QStringLiteral("    Y = ") +
           ToQString(AxisLabel(value->y(), left.scale.decimals + kExtraPositionDecimals));
}

void ChartCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!model_) {
        painter.fillRect(rect(), palette().color(QPalette::Base));
        return;
    }
    ChartPainter(preferences_).Paint(painter, QRectF(rect()), *model_);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit PositionChanged(PositionText(event->position()));
    QWidget::mouseMoveEvent(event);
}

void ChartCanvas::leaveEvent(QEvent* event) {
    // Empty text clears the position readout once the pointer has left.
    emit PositionChanged(QString());
    QWidget::leaveEvent(event);
}

}  // namespace vorlant
