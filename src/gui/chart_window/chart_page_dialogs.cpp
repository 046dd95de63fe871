/*
 * Builds the dialogs that edit one chart page: titles, the three axes, legend and data labels, the
 * 3-D view and the options of each chart type. Each constructor fills its controls from a settings
 * struct, and Settings() reads the controls back into a new struct after the dialog closes. The
 * axis dialog also checks fixed ranges in accept before it lets the dialog close. The
 * specific-options dialog creates only the controls that fit the chart type, and writes back only
 * through those it created.
 */
#include "gui/chart_window/chart_page_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/text/catalogue_numbers.h"
#include "gui/chart_window/chart_dialog_widgets.h"
#include "gui/support/dialog_parts.h"
#include "gui/support/qt_text.h"
#include "output/charts/chart_axis.h"

namespace vorlant {
namespace {

// Catalogue numbers of the captions that Caption looks up for the specific-options dialog.
constexpr int kLinkDataPointsText = 718;
constexpr int kNormalCurveText = 719;
constexpr int kNumberOfBarsText = 720;
constexpr int kDecimalPlacesText = 721;
constexpr int kHorizontalBarsText = 722;
constexpr int kTypeText = 723;
constexpr int kClusteredText = 724;
constexpr int kOverlapText = 725;
constexpr int kStackedBarsText = 726;
constexpr int kHundredPercentText = 727;
constexpr int kPerspectiveText = 728;
constexpr int kControlBarsText = 729;
constexpr int kTrendLineText = 731;
constexpr int kNoneText = 732;
constexpr int kMedianSplitText = 733;
constexpr int kRegressionSlopeText = 734;
constexpr int kShowSeparatorText = 735;
constexpr int kDisplayBarsText = 736;
constexpr int kUpperErrorBarText = 737;
constexpr int kLinkMeansText = 738;
constexpr int kRegressionLineText = 1018;
constexpr int kSigmaZonesText = 1020;

// Upper limit of the number-of-bars spin boxes for histograms and dual histograms.
constexpr int kMaximumBars = 200;

// Catalogue texts without the blanks some carry for their place in listings.
QString Caption(int number) {
    // trimmed() removes the leading and trailing blanks so the text can serve as a form caption.
    return CatalogueQText(number).trimmed();
}

QStringList GridStyleNames() {
    // The list index is used as the PenStyle value, so this order has to follow the enum's order,
    // starting at zero.
    QStringList names;
    for (PenStyle style : {PenStyle::kSolid, PenStyle::kDashed, PenStyle::kDotted,
                           PenStyle::kDashDot, PenStyle::kDashDashDot}) {
        names.append(ToQString(PenStyleName(style)));
    }
    return names;
}

}  // namespace

// ---- Title editing

TLabelDlg::TLabelDlg(const TitleSettings& settings, QWidget* parent)
    : QDialog(parent),
      left_(new QLineEdit(ToQString(settings.texts[0]), this)),
      right_(new QLineEdit(ToQString(settings.texts[1]), this)),
      top_(new QPlainTextEdit(ToQString(settings.texts[2]), this)),
      bottom_(new QLineEdit(ToQString(settings.texts[3]), this)) {
    setWindowTitle(QStringLiteral("Title editing"));
    left_->setObjectName(QStringLiteral("leftTitle"));
    right_->setObjectName(QStringLiteral("rightTitle"));
    top_->setObjectName(QStringLiteral("topTitle"));
    bottom_->setObjectName(QStringLiteral("bottomTitle"));
    // Three lines tall plus a margin, because the top title may span several lines.
    top_->setFixedHeight(top_->fontMetrics().lineSpacing() * 3 + 12);
    // Tab then moves to the next control instead of typing a tab into the title.
    top_->setTabChangesFocus(true);
    auto* grid = new QGridLayout;
    const QString labels[] = {QStringLiteral("&Left:"), QStringLiteral("&Right:"),
                              QStringLiteral("&Top:"), QStringLiteral("&Bottom:")};
    QWidget* editors[] = {left_, right_, top_, bottom_};
    // Rows 0 to 3 follow the order of settings.texts and settings.fonts: left, right, top, bottom.
    for (std::size_t i = 0; i < 4; ++i) {
        auto* label = new QLabel(labels[i], this);
        label->setBuddy(editors[i]);
        fonts_[i] = new FontButton(settings.fonts[i], this);
        // Object names let code find each control by name through findChild.
        fonts_[i]->setObjectName(QStringLiteral("font%1").arg(i));
        int row = static_cast<int>(i);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(editors[i], row, 1);
        grid->addWidget(fonts_[i], row, 2, Qt::AlignTop);
    }
    grid->setColumnMinimumWidth(1, 320);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddOkCancel(*this, *layout);
}

TitleSettings TLabelDlg::Settings() const {
    TitleSettings settings;
    // The texts go back in the same order the constructor read them: left, right, top, bottom.
    settings.texts = {ToStdString(left_->text()), ToStdString(right_->text()),
                      ToStdString(top_->toPlainText()), ToStdString(bottom_->text())};
    for (std::size_t i = 0; i < 4; ++i) settings.fonts[i] = fonts_[i]->Value();
    return settings;
}

// ---- Axis setting

TAxisDlg3::TAxisDlg3(const std::array<AxisSettings, 3>& settings, bool right_axis, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Axis setting"));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("axes"));
    const QString names[] = {QStringLiteral("&Bottom axis"), QStringLiteral("&Left axis"),
                             QStringLiteral("&Right axis")};
    for (std::size_t i = 0; i < 3; ++i) {
        tabs->addTab(MakePage(pages_[i], settings[i]), names[i]);
    }
    // The right-axis page is still built and read by Settings, but it cannot be opened when the
    // chart has no right axis.
    tabs->setTabEnabled(2, right_axis);
    // Without scroll buttons, the tab bar stays wide enough to show every tab.
    tabs->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    AddOkCancel(*this, *layout);
}

QWidget* TAxisDlg3::MakePage(AxisPage& page, const AxisSettings& settings) {
    auto* widget = new QWidget(this);
    // The start values are kept so that Settings and accept can fall back on fields that have no
    // control, and can see whether the range may be edited.
    page.start = settings;
    auto* linear = new QRadioButton(QStringLiteral("Li&near"), widget);
    page.logarithmic = new QRadioButton(QStringLiteral("L&ogarithmic"), widget);
    (settings.logarithmic ? page.logarithmic : linear)->setChecked(true);
    page.logarithmic->setEnabled(settings.logarithmic_allowed);
    page.automatic = new QCheckBox(QStringLiteral("&Automatic"), widget);
    page.automatic->setChecked(settings.automatic);
    page.automatic->setEnabled(settings.range_editable);
    page.minimum = new QLineEdit(NumberBoxText(settings.minimum), widget);
    page.maximum = new QLineEdit(NumberBoxText(settings.maximum), widget);
    page.increment = new QLineEdit(NumberBoxText(settings.increment), widget);
    // Decimals are limited to 0–6 by the spin box.
    page.decimals = SpinBox(settings.decimals, 0, 6, widget);
    page.grid = new QCheckBox(QStringLiteral("Show &grid"), widget);
    page.grid->setChecked(settings.grid);
    page.grid_style = new QComboBox(widget);
    page.grid_style->addItems(GridStyleNames());
    // The combo index is the PenStyle value, matching the order of GridStyleNames.
    page.grid_style->setCurrentIndex(static_cast<int>(settings.grid_style));
    page.minimum->setObjectName(QStringLiteral("minimum"));
    page.maximum->setObjectName(QStringLiteral("maximum"));
    page.increment->setObjectName(QStringLiteral("increment"));
    page.automatic->setObjectName(QStringLiteral("automatic"));
    page.logarithmic->setObjectName(QStringLiteral("logarithmic"));
    page.decimals->setObjectName(QStringLiteral("decimals"));
    page.grid->setObjectName(QStringLiteral("grid"));
    page.grid_style->setObjectName(QStringLiteral("gridStyle"));

    auto* scaling = new QGroupBox(QStringLiteral("Scaling"), widget);
    auto* scaling_layout = new QHBoxLayout(scaling);
    scaling_layout->addWidget(linear);
    scaling_layout->addWidget(page.logarithmic);
    auto* range = new QGroupBox(QStringLiteral("Range"), widget);
    auto* range_layout = new QFormLayout(range);
    range_layout->addRow(page.automatic);
    range_layout->addRow(QStringLiteral("&Minimum:"), page.minimum);
    range_layout->addRow(QStringLiteral("Ma&ximum:"), page.maximum);
    range_layout->addRow(QStringLiteral("&Increment:"), page.increment);
    range_layout->addRow(QStringLiteral("&Decimals:"), page.decimals);
    auto* grid = new QGroupBox(QStringLiteral("Grid"), widget);
    auto* grid_layout = new QFormLayout(grid);
    grid_layout->addRow(page.grid);
    grid_layout->addRow(QStringLiteral("&Style:"), page.grid_style);
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(scaling);
    layout->addWidget(range);
    layout->addWidget(grid);

    // The lambda holds a pointer into pages_, a member array, so the page stays at that address
    // for the dialog's life. Tying the connections to widget ends them when the page widget goes.
    auto follow = [page_pointer = &page, range_editable = settings.range_editable] {
        // The range boxes are enabled only when the axis allows editing and Automatic is off. The
        // grid style is enabled only while the grid is shown.
        bool fixed = range_editable && !page_pointer->automatic->isChecked();
        page_pointer->minimum->setEnabled(fixed);
        page_pointer->maximum->setEnabled(fixed);
        page_pointer->increment->setEnabled(fixed);
        page_pointer->grid_style->setEnabled(page_pointer->grid->isChecked());
    };
    connect(page.automatic, &QCheckBox::toggled, widget, follow);
    connect(page.grid, &QCheckBox::toggled, widget, follow);
    // The first call sets the enabled states from the start values, before any toggle happens.
    follow();
    return widget;
}

void TAxisDlg3::accept() {
    // A fixed range needs numbers, the minimum below the maximum.
    for (const AxisPage& page : pages_) {
        // Pages with an automatic or non-editable range are skipped, so their boxes may hold
        // anything.
        if (page.automatic->isChecked() || !page.start.range_editable) continue;
        std::optional<double> minimum = NumberBoxValue(*page.minimum);
        std::optional<double> maximum = NumberBoxValue(*page.maximum);
        std::optional<double> increment = NumberBoxValue(*page.increment);
        // Only what a chart file can hold: the reader refuses anything else.
        auto storable = [](const std::optional<double>& value) {
            // A value that failed to parse counts as not storable, as does one beyond
            // kLargestChartValue either way.
            return value && std::abs(*value) <= kLargestChartValue;
        };
        // The first failing check picks the box to correct. With "abc" as minimum the minimum box
        // is chosen; with minimum 10 and maximum 5 the maximum box is chosen; with a range
        // AxisSettingsUsable rejects, the increment box is chosen.
        QLineEdit* wrong = !storable(minimum)                                    ? page.minimum
                           : !storable(maximum)                                  ? page.maximum
                           : !storable(increment)                                ? page.increment
                           : !(*minimum < *maximum)                              ? page.maximum
                           : !AxisSettingsUsable(*minimum, *maximum, *increment) ? page.increment
                                                                                 : nullptr;
        if (wrong != nullptr) {
            QApplication::beep();
            wrong->setFocus();
            wrong->selectAll();
            // Returning without QDialog::accept keeps the dialog open with the bad text selected
            // for retyping.
            return;
        }
    }
    QDialog::accept();
}

std::array<AxisSettings, 3> TAxisDlg3::Settings() const {
    std::array<AxisSettings, 3> settings;
    for (std::size_t i = 0; i < 3; ++i) {
        const AxisPage& page = pages_[i];
        AxisSettings& axis = settings[i];
        // Fields without a control keep their start values.
        axis = page.start;
        axis.logarithmic = page.logarithmic->isChecked();
        // An axis whose range may not be edited always comes back automatic, whatever the check
        // box shows.
        axis.automatic = page.automatic->isChecked() || !page.start.range_editable;
        // Unparsable text falls back to the start minimum or maximum, but an unparsable increment
        // becomes 0.
        axis.minimum = NumberBoxValue(*page.minimum).value_or(page.start.minimum);
        axis.maximum = NumberBoxValue(*page.maximum).value_or(page.start.maximum);
        axis.increment = NumberBoxValue(*page.increment).value_or(0);
        axis.decimals = page.decimals->value();
        axis.grid = page.grid->isChecked();
        axis.grid_style = static_cast<PenStyle>(page.grid_style->currentIndex());
    }
    return settings;
}

// ---- Legend and data labels

TLegendDlg::TLegendDlg(const LegendSettings& settings, QWidget* parent)
    : QDialog(parent),
      visible_(new QCheckBox(QStringLiteral("&Show legend"), this)),
      inverted_(new QCheckBox(QStringLiteral("&Inverted"), this)),
      offset_(SpinBox(settings.offset, 0, 100, this)),
      labels_(new QComboBox(this)),
      decimals_(SpinBox(settings.decimals, 0, 9, this)) {
    // The data-label decimals run 0–9 and the legend offset 0–100, both limited by their spin
    // boxes.
    setWindowTitle(QStringLiteral("Legend & Data Labels Options"));
    visible_->setObjectName(QStringLiteral("showLegend"));
    inverted_->setObjectName(QStringLiteral("inverted"));
    offset_->setObjectName(QStringLiteral("offset"));
    labels_->setObjectName(QStringLiteral("labels"));
    decimals_->setObjectName(QStringLiteral("decimals"));
    visible_->setChecked(settings.visible);
    inverted_->setChecked(settings.inverted);
    const QString places[] = {QStringLiteral("&Right"), QStringLiteral("&Top"),
                              QStringLiteral("L&eft"), QStringLiteral("&Bottom")};
    // This array pairs each radio button with its location by index, so it must follow the order
    // of places. Settings repeats the same order.
    const LegendLocation codes[] = {LegendLocation::kRight, LegendLocation::kTop,
                                    LegendLocation::kLeft, LegendLocation::kBottom};
    auto* location = new QGroupBox(QStringLiteral("Location"), this);
    auto* location_layout = new QGridLayout(location);
    for (std::size_t i = 0; i < 4; ++i) {
        locations_[i] = new QRadioButton(places[i], location);
        locations_[i]->setChecked(codes[i] == settings.location);
        // Two per row: Right and Top on row 0, Left and Bottom on row 1.
        location_layout->addWidget(locations_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    labels_->addItems({QStringLiteral("None"), QStringLiteral("Value"), QStringLiteral("Percent"),
                       QStringLiteral("Label"), QStringLiteral("Label & Percent"),
                       QStringLiteral("Legend"), QStringLiteral("Percent total"),
                       QStringLiteral("Label & Percent total"), QStringLiteral("X value")});
    // The DataLabels value is one more than the combo index, so value 1 shows "None" and value 9
    // shows "X value".
    labels_->setCurrentIndex(static_cast<int>(settings.labels) - 1);

    auto* legend = new QGroupBox(QStringLiteral("Legend"), this);
    auto* legend_layout = new QFormLayout(legend);
    legend_layout->addRow(visible_);
    legend_layout->addRow(inverted_);
    legend_layout->addRow(location);
    legend_layout->addRow(QStringLiteral("&Distance from top:"), offset_);
    auto* data_group = new QGroupBox(QStringLiteral("Data labels"), this);
    auto* data_layout = new QFormLayout(data_group);
    data_layout->addRow(QStringLiteral("&Labels:"), labels_);
    data_layout->addRow(QStringLiteral("De&cimals:"), decimals_);
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(legend);
    groups->addWidget(data_group, 0, Qt::AlignTop);
    layout->addLayout(groups);
    AddOkCancel(*this, *layout);
}

LegendSettings TLegendDlg::Settings() const {
    const LegendLocation codes[] = {LegendLocation::kRight, LegendLocation::kTop,
                                    LegendLocation::kLeft, LegendLocation::kBottom};
    LegendSettings settings;
    settings.visible = visible_->isChecked();
    settings.inverted = inverted_->isChecked();
    for (std::size_t i = 0; i < 4; ++i) {
        // If no button is checked, the location keeps the default of a new LegendSettings.
        if (locations_[i]->isChecked()) settings.location = codes[i];
    }
    settings.offset = offset_->value();
    // This undoes the constructor's offset of one: index 0 gives DataLabels value 1.
    settings.labels = static_cast<DataLabels>(labels_->currentIndex() + 1);
    settings.decimals = decimals_->value();
    return settings;
}

// ---- 3-D view

TChange3DDlg::TChange3DDlg(const ThreeDSettings& settings, QWidget* parent)
    : QDialog(parent),
      rotation_(SpinBox(settings.rotation, 1, 360, this)),
      elevation_(SpinBox(settings.elevation, 1, 360, this)),
      depth_(SpinBox(settings.depth, 1, 100, this)),
      three_d_(new QCheckBox(QStringLiteral("&3D"), this)),
      orthogonal_(new QCheckBox(QStringLiteral("&Orthogonal"), this)),
      shadow_(new QCheckBox(QStringLiteral("&Shadow"), this)) {
    // Rotation and elevation are limited to 1–360 and depth to 1–100 by their spin boxes.
    setWindowTitle(QStringLiteral("3D Options"));
    rotation_->setObjectName(QStringLiteral("rotation"));
    elevation_->setObjectName(QStringLiteral("elevation"));
    depth_->setObjectName(QStringLiteral("depth"));
    three_d_->setObjectName(QStringLiteral("threeD"));
    orthogonal_->setObjectName(QStringLiteral("orthogonal"));
    shadow_->setObjectName(QStringLiteral("shadow"));
    three_d_->setChecked(settings.three_d);
    orthogonal_->setChecked(settings.orthogonal);
    shadow_->setChecked(settings.shadow);
    auto* form = new QFormLayout;
    form->addRow(three_d_);
    form->addRow(QStringLiteral("&Rotation:"), rotation_);
    form->addRow(QStringLiteral("&Elevation:"), elevation_);
    form->addRow(QStringLiteral("&Depth:"), depth_);
    form->addRow(orthogonal_);
    form->addRow(shadow_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddOkCancel(*this, *layout);
}

ThreeDSettings TChange3DDlg::Settings() const {
    // The braces fill ThreeDSettings in field order, so this order must match its declaration:
    // rotation, elevation, depth, 3D, orthogonal, shadow.
    return ThreeDSettings{rotation_->value(),    elevation_->value(),      depth_->value(),
                          three_d_->isChecked(), orthogonal_->isChecked(), shadow_->isChecked()};
}

// ---- Specific options

QCheckBox* THistogramDlg::AddCheck(const QString& text, bool checked) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    form_->addRow(box);
    return box;
}

QSpinBox* THistogramDlg::AddSpin(const QString& text, int value, int low, int high) {
    QSpinBox* box = SpinBox(value, low, high, this);
    form_->addRow(text, box);
    return box;
}

QComboBox* THistogramDlg::AddChoice(const QString& text, const QStringList& items, int current) {
    auto* box = new QComboBox(this);
    box->addItems(items);
    // An out-of-range start index is pulled into the list, e.g. option_a 7 with five items selects
    // index 4, and a negative one selects 0.
    box->setCurrentIndex(std::clamp(current, 0, static_cast<int>(items.size()) - 1));
    form_->addRow(text, box);
    return box;
}

THistogramDlg::THistogramDlg(const SpecificSettings& settings, QWidget* parent)
    : QDialog(parent), start_(settings), form_(new QFormLayout) {
    setWindowTitle(QStringLiteral("Specific chart options"));
    // option_a and option_b mean different things for each chart type; each case below reads them
    // its own way.
    const int a = settings.option_a;
    const int b = settings.option_b;
    switch (settings.type) {
        case ChartType::kPie:
            // Pie decimals are clamped to 0–3 both as the start value and as the spin range.
            decimals_ = AddSpin(Caption(kDecimalPlacesText), std::clamp(a, 0, 3), 0, 3);
            break;
        case ChartType::kHistogram:
            normal_curve_ = AddCheck(Caption(kNormalCurveText), b == 1);
            bars_ = AddSpin(Caption(kNumberOfBarsText), settings.point_count, 1, kMaximumBars);
            break;
        case ChartType::kBars:
        case ChartType::kHorizontalBars:
            // One dialog serves both bar types; the check box shows which one the chart is now,
            // and Settings switches the type from it.
            horizontal_ =
                AddCheck(Caption(kHorizontalBarsText), settings.type == ChartType::kHorizontalBars);
            break;
        case ChartType::kCrosstabBars:
            crosstab_type_ = AddChoice(
                Caption(kTypeText),
                {Caption(kClusteredText), Caption(kOverlapText), Caption(kStackedBarsText),
                 Caption(kHundredPercentText), QStringLiteral("Line chart")},
                a);
            perspective_ = AddChoice(Caption(kPerspectiveText),
                                     {QStringLiteral("2D"), QStringLiteral("3D")}, b == 1 ? 1 : 0);
            break;
        case ChartType::kDualHistogram:
        case ChartType::kDualHistogramHorizontal:
            bars_ = AddSpin(Caption(kNumberOfBarsText), settings.point_count, 1, kMaximumBars);
            horizontal_ = AddCheck(Caption(kHorizontalBarsText),
                                   settings.type == ChartType::kDualHistogramHorizontal);
            normal_curve_ = AddCheck(Caption(kNormalCurveText), b == 1);
            break;
        case ChartType::kMeansBars:
        case ChartType::kMeansPoints:
            display_bars_ =
                AddCheck(Caption(kDisplayBarsText), settings.type == ChartType::kMeansBars);
            upper_only_ = AddCheck(Caption(kUpperErrorBarText), a == 1);
            link_means_ = AddCheck(Caption(kLinkMeansText), b == 1);
            break;
        case ChartType::kScatter:
            link_points_ = AddCheck(Caption(kLinkDataPointsText), a == 1);
            regression_line_ = AddCheck(Caption(kRegressionLineText), b == 1);
            break;
        case ChartType::kTimeSeries:
            // option_a holds flags here. Each check box tests its own bit, so both can be on at
            // once.
            control_bars_ = AddCheck(Caption(kControlBarsText), (a & kControlBarsBit) != 0);
            sigma_zones_ = AddCheck(Caption(kSigmaZonesText), (a & kSigmaZonesValue) != 0);
            // The smoothed-line option appears only with two or more series; otherwise smoothed_
            // stays null and option_b is kept as it was.
            if (settings.series_count >= 2) {
                smoothed_ = AddCheck(Caption(catalogue::kSmoothedLine), b != 0);
            }
            break;
        case ChartType::kSingleCase:
            trend_ = AddChoice(Caption(kTrendLineText),
                               {Caption(kNoneText), Caption(catalogue::kChartMean),
                                Caption(kMedianSplitText), Caption(kRegressionSlopeText)},
                               b);
            // The separator option is kept in byte80, not in the two option fields.
            separator_ = AddCheck(Caption(kShowSeparatorText), settings.byte80 == 1);
            control_bars_ = AddCheck(Caption(kControlBarsText), (a & kControlBarsBit) != 0);
            sigma_zones_ = AddCheck(Caption(kSigmaZonesText), (a & kSigmaZonesValue) != 0);
            break;
        case ChartType::kExchangeSeries:
            seasonal_ = AddCheck(QStringLiteral("Seasonally adjust"), b == 1);
            break;
        default:
            // Other chart types get a note instead of controls, so Settings returns start_
            // unchanged for them.
            form_->addRow(new QLabel(QStringLiteral("This chart has no specific options."), this));
            break;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    AddOkCancel(*this, *layout);
}

SpecificSettings THistogramDlg::Settings() const {
    // Starting from start_ keeps every field that has no control; each control below is null
    // unless its chart type created it.
    SpecificSettings settings = start_;
    auto checked = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };
    if (decimals_ != nullptr) settings.option_a = decimals_->value();
    if (bars_ != nullptr) settings.point_count = bars_->value();
    if (normal_curve_ != nullptr) settings.option_b = checked(normal_curve_);
    if (horizontal_ != nullptr) {
        // The horizontal box maps to a different pair of types for dual histograms than for bars,
        // so the start type decides which pair is meant.
        bool dual = start_.type == ChartType::kDualHistogram ||
                    start_.type == ChartType::kDualHistogramHorizontal;
        if (dual) {
            settings.type = horizontal_->isChecked() ? ChartType::kDualHistogramHorizontal
                                                     : ChartType::kDualHistogram;
        } else {
            settings.type =
                horizontal_->isChecked() ? ChartType::kHorizontalBars : ChartType::kBars;
        }
    }
    if (crosstab_type_ != nullptr) settings.option_a = crosstab_type_->currentIndex();
    if (perspective_ != nullptr) settings.option_b = perspective_->currentIndex();
    if (display_bars_ != nullptr) {
        settings.type =
            display_bars_->isChecked() ? ChartType::kMeansBars : ChartType::kMeansPoints;
    }
    if (upper_only_ != nullptr) settings.option_a = checked(upper_only_);
    if (link_means_ != nullptr) settings.option_b = checked(link_means_);
    if (link_points_ != nullptr) settings.option_a = checked(link_points_);
    if (regression_line_ != nullptr) settings.option_b = checked(regression_line_);
    if (control_bars_ != nullptr) {
        // sigma_zones_ exists whenever control_bars_ does, since both are created together.
        // option_a is rebuilt from these two flags alone, so other bits of the start value are not
        // kept.
        settings.option_a = (control_bars_->isChecked() ? kControlBarsBit : 0) |
                            (sigma_zones_->isChecked() ? kSigmaZonesValue : 0);
    }
    if (smoothed_ != nullptr) settings.option_b = checked(smoothed_);
    // The trend index is stored as is: 0 for none, then mean, median split and regression slope.
    if (trend_ != nullptr) settings.option_b = trend_->currentIndex();
    if (separator_ != nullptr) settings.byte80 = checked(separator_);
    if (seasonal_ != nullptr) settings.option_b = checked(seasonal_);
    return settings;
}

}  // namespace vorlant
