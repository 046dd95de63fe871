/*
 * Translates between a chart page and the plain settings structs that the page dialogs edit. Each
 * ...Of function reads from the page's record, its view or the built chart model into a struct,
 * and each Apply function writes a struct back, clamping numbers to the ranges the structs
 * document. Axis fields depend on orientation: on a horizontal chart the left side carries the
 * category axis, otherwise the bottom side does, and the right side never owns a range in the
 * record. The decimals of all three axes share one packed integer, with one decimal digit per
 * side, while title texts go to the page and their fonts to the preferences.
 */
#include "gui/chart_window/chart_page_settings.h"

#include <algorithm>

namespace vorlant {
namespace {

// The chart texts of the four titles, in the order left, right, top, bottom.
constexpr ChartText kTitleTexts[] = {ChartText::kLeftTitle, ChartText::kRightTitle,
                                     ChartText::kTitle, ChartText::kBottomTitle};
// Title list places of the four titles, in the same order.
constexpr std::size_t kTitlePlaces[] = {0, 1, 2, 3};

// Largest decimal count one axis may store. Because it lives in one decimal digit of the packed
// formats value, it has to stay below 10.
constexpr int kMaximumAxisDecimals = 6;

// Preference fonts are indexed by the chart text's enum value, so the enum order has to match the
// order of the font array.
std::size_t FontSlot(ChartText text) {
    return static_cast<std::size_t>(text);
}

// Whether the axis drawn on `side` is the category axis (the record's horizontal
// fields) rather than the value axis (its vertical fields).
bool IsCategorySide(AxisSide side, const ChartModel& model) {
    // On a horizontal chart the axes swap: the category axis is drawn on the left, otherwise on
    // the bottom. The right side is never the category side.
    return model.horizontal ? side == AxisSide::kLeft : side == AxisSide::kBottom;
}

const AxisModel& AxisOn(AxisSide side, const ChartModel& model) {
    // The right side always reads the model's right axis; bottom and left map to the x or y axis
    // by orientation.
    if (side == AxisSide::kRight) return model.right_axis;
    return IsCategorySide(side, model) ? model.x_axis : model.y_axis;
}

AxisView& ViewOn(AxisSide side, ChartView& view) {
    // The return after the switch only covers a value outside the three enumerators.
    switch (side) {
        case AxisSide::kBottom: return view.bottom;
        case AxisSide::kLeft: return view.left;
        case AxisSide::kRight: return view.right;
    }
    return view.bottom;
}

// Decimal digit of the axis formats: hundreds for the horizontal fields, tens for the
// vertical ones, units for the right axis.
int FormatDigit(AxisSide side, const ChartModel& model) {
    // Example: with axis_formats 352, the category side reads 352 / 100 % 10 = 3, the value side
    // 352 / 10 % 10 = 5, and the right axis 352 / 1 % 10 = 2.
    if (side == AxisSide::kRight) return 1;
    return IsCategorySide(side, model) ? 100 : 10;
}

GridStyle GridOf(bool grid, PenStyle style) {
    // Grid styles after kSolid follow the pen style order, so pen style n maps to kSolid + n, and
    // no grid maps to kNone. AxisSettingsOf reverses this by subtracting kSolid.
    if (!grid) return GridStyle::kNone;
    return static_cast<GridStyle>(static_cast<int>(GridStyle::kSolid) + static_cast<int>(style));
}

}  // namespace

TitleSettings TitlesOf(const ChartPage& page, const ChartPreferences& preferences) {
    TitleSettings settings;
    // Reads each title from page.Title at the matching place index, and its font from the
    // preference slot of the matching chart text.
    for (std::size_t i = 0; i < 4; ++i) {
        settings.texts[i] = page.Title(static_cast<int>(kTitlePlaces[i]));
        settings.fonts[i] = preferences.fonts[FontSlot(kTitleTexts[i])];
    }
    return settings;
}

void ApplyTitles(const TitleSettings& settings, ChartPage& page, ChartPreferences& preferences) {
    // Grows the title list so that all four places exist; a longer list keeps its extra entries
    // untouched.
    if (page.titles.size() < 4) page.titles.resize(4);
    for (std::size_t i = 0; i < 4; ++i) {
        page.titles[kTitlePlaces[i]] = settings.texts[i];
        preferences.fonts[FontSlot(kTitleTexts[i])] = settings.fonts[i];
    }
}

AxisSettings AxisSettingsOf(const ChartPage& page, const ChartModel& model, AxisSide side) {
    const ChartPageRecord& record = page.record;
    const AxisModel& axis = AxisOn(side, model);
    AxisSettings settings;
    // The right axis has no range fields in the record, so its range is never editable and it
    // always counts as automatic.
    settings.range_editable = side != AxisSide::kRight;
    settings.logarithmic_allowed = axis.categories.empty();
    bool category = IsCategorySide(side, model);
    double minimum = category ? record.horizontal_minimum() : record.vertical_minimum();
    double maximum = category ? record.horizontal_maximum() : record.vertical_maximum();
    double increment = category ? record.horizontal_increment() : record.vertical_increment();
    // A stored range that is not a proper interval counts as automatic, for example 0..0 written
    // by an automatic apply. An automatic axis shows the range the model's scale resolved to, with
    // increment 0.
    settings.automatic = !(minimum < maximum) || !settings.range_editable;
    settings.minimum = settings.automatic ? axis.scale.minimum : minimum;
    settings.maximum = settings.automatic ? axis.scale.maximum : maximum;
    settings.increment = settings.automatic ? 0 : increment;
    settings.decimals = record.axis_formats() / FormatDigit(side, model) % 10;
    settings.logarithmic = axis.scale.logarithmic;
    // Both kNone and kAutomatic count as no explicit grid; any other style is turned back into a
    // pen offset from kSolid.
    settings.grid = axis.grid != GridStyle::kNone && axis.grid != GridStyle::kAutomatic;
    if (settings.grid) {
        settings.grid_style = static_cast<PenStyle>(static_cast<int>(axis.grid) -
                                                    static_cast<int>(GridStyle::kSolid));
    }
    return settings;
}

void ApplyAxisSettings(const AxisSettings& settings, const ChartModel& model, AxisSide side,
                       ChartPage& page) {
    ChartPageRecord& record = page.record;
    // Only the bottom and left sides write a range; for the right side, only its decimals, log
    // flag and grid are stored.
    if (side != AxisSide::kRight) {
        // Automatic is stored as an empty 0..0 range, which AxisSettingsOf reads back as
        // automatic. A negative increment is stored as 0.
        double minimum = settings.automatic ? 0 : settings.minimum;
        double maximum = settings.automatic ? 0 : settings.maximum;
        double increment = settings.automatic ? 0 : std::max(settings.increment, 0.0);
        if (IsCategorySide(side, model)) {
            record.SetHorizontalAxis(minimum, maximum, increment);
        } else {
            record.SetVerticalAxis(minimum, maximum, increment);
        }
    }
    int digit = FormatDigit(side, model);
    int formats = record.axis_formats();
    int decimals = std::clamp(settings.decimals, 0, kMaximumAxisDecimals);
    // Replaces only this side's digit. Example: with formats 352, the vertical side (digit 10) and
    // decimals 4, the result is 352 - 5*10 + 4*10 = 342.
    record.set_axis_formats(formats - formats / digit % 10 * digit + decimals * digit);
    AxisView& view = ViewOn(side, page.view);
    // A logarithmic request is dropped where the axis does not allow it, which is any axis with
    // categories.
    view.logarithmic = settings.logarithmic && settings.logarithmic_allowed;
    view.grid = GridOf(settings.grid, settings.grid_style);
}

LegendSettings LegendSettingsOf(const ChartPage& page, const ChartModel& model) {
    LegendSettings settings;
    // Clamps the stored offset to 0..100, shows automatic labels as none, and falls back to 2
    // decimals when the model's count is negative.
    settings.visible = page.view.legend_visible;
    settings.inverted = page.view.legend_inverted;
    settings.location = page.record.legend_location();
    settings.offset = std::clamp(page.record.legend_offset(), 0, 100);
    settings.labels = model.labels == DataLabels::kAutomatic ? DataLabels::kNone : model.labels;
    settings.decimals = model.label_decimals >= 0 ? model.label_decimals : 2;
    return settings;
}

void ApplyLegendSettings(const LegendSettings& settings, ChartPage& page) {
    page.view.legend_visible = settings.visible;
    page.view.legend_inverted = settings.inverted;
    // Location and offset go to the record; visibility, inversion, labels and decimals go to the
    // view.
    page.record.set_legend_location(settings.location);
    page.record.set_legend_offset(std::clamp(settings.offset, 0, 100));
    page.view.labels = settings.labels;
    page.view.label_decimals = std::clamp(settings.decimals, 0, 9);
}

ThreeDSettings ThreeDSettingsOf(const ChartPage& page) {
    const ChartView& view = page.view;
    // Orthogonal projection is a bit in the record's option bits; the other 3D fields come from
    // the view.
    return ThreeDSettings{view.rotation,
                          view.elevation,
                          view.depth,
                          view.three_d,
                          (page.record.option_bits() & kOptionBitOrthogonal) != 0,
                          view.shadow};
}

void ApplyThreeDSettings(const ThreeDSettings& settings, ChartPage& page) {
    ChartView& view = page.view;
    view.rotation = std::clamp(settings.rotation, 1, 360);
    view.elevation = std::clamp(settings.elevation, 1, 360);
    view.depth = std::clamp(settings.depth, 1, 100);
    view.three_d = settings.three_d;
    view.shadow = settings.shadow;
    // Sets or clears only the orthogonal bit and keeps every other option bit as it was.
    std::uint16_t bits = page.record.option_bits();
    bits = settings.orthogonal ? static_cast<std::uint16_t>(bits | kOptionBitOrthogonal)
                               : static_cast<std::uint16_t>(bits & ~kOptionBitOrthogonal);
    page.record.set_option_bits(bits);
}

SpecificSettings SpecificSettingsOf(const ChartPage& page) {
    const ChartPageRecord& record = page.record;
    // series_count comes from the columns of data block 1; ApplySpecificSettings never writes it
    // back.
    return SpecificSettings{record.type(),        record.option_a(), record.option_b(),
                            record.point_count(), record.byte80(),   page.data1.columns()};
}

void ApplySpecificSettings(const SpecificSettings& settings, ChartPage& page) {
    ChartPageRecord& record = page.record;
    record.set_type(settings.type);
    record.set_option_a(settings.option_a);
    record.set_option_b(settings.option_b);
    // A negative bar count is stored as 0.
    record.set_point_count(std::max(settings.point_count, 0));
    record.set_byte80(settings.byte80);
}

bool HasSpecificOptions(ChartType type) {
    // These are the chart types for which the window enables the Specific options action; every
    // other type leaves it disabled.
    switch (type) {
        case ChartType::kPie:
        case ChartType::kHistogram:
        case ChartType::kBars:
        case ChartType::kHorizontalBars:
        case ChartType::kCrosstabBars:
        case ChartType::kDualHistogram:
        case ChartType::kDualHistogramHorizontal:
        case ChartType::kMeansBars:
        case ChartType::kMeansPoints:
        case ChartType::kScatter:
        case ChartType::kTimeSeries:
        case ChartType::kSingleCase:
        case ChartType::kExchangeSeries: return true;
        default: return false;
    }
}

}  // namespace vorlant
