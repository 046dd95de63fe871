#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "output/charts/chart_preferences.h"
#include "output/painter/chart_export.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace vorlant {

class ColourButton;
class FontButton;

// The chart window's dialogs that act on the whole book or on the preferences.

// `TGrPreferences` "Chart Preferences": colours, series colours, the pens of the lines
// drawn over charts, the fonts of the chart texts, the legend place of new charts and
// the marker size.
class TGrPreferences : public QDialog {
    Q_OBJECT

public:
    explicit TGrPreferences(const ChartPreferences& preferences, QWidget* parent = nullptr);
    ChartPreferences Preferences() const;

private:
    struct PenControls {
        ColourButton* colour = nullptr;
        QSpinBox* width = nullptr;
        QComboBox* style = nullptr;
    };
    QWidget* ColoursPage();
    QWidget* LinesPage();
    QWidget* FontsPage();

    ChartPreferences start_;
    ColourButton* background_ = nullptr;
    ColourButton* frame_ = nullptr;
    ColourButton* legend_ = nullptr;
    std::array<ColourButton*, kSeriesColourCount> series_{};
    std::array<PenControls, 4> pens_{};  // normal, control bars, smoothed, trend
    std::array<FontButton*, kChartTextCount> fonts_{};
    QComboBox* location_ = nullptr;
    QSpinBox* marker_size_ = nullptr;
};

// `TChartOrderDialog` "Chart order": the page names, moved up and down.
class TChartOrderDialog : public QDialog {
    Q_OBJECT

public:
    explicit TChartOrderDialog(const std::vector<std::string>& names, QWidget* parent = nullptr);
    // order[i]: the number of the page that goes to place i + 1.
    std::vector<int> Order() const;
    QListWidget* List() const { return list_; }

private:
    void Move(int step);
    QListWidget* list_;
};

// What "Export charts" asks: the current chart or all, the file (or the prefix of one
// file per chart) and the type.
struct ChartExportRequest {
    bool all = false;
    std::filesystem::path path;
    // A picture or data format; nullopt: the program's own chart file.
    std::optional<ChartExportFormat> format;
};

// `TExportChartDlg` "Export charts".
class TExportChartDlg : public QDialog {
    Q_OBJECT

public:
    TExportChartDlg(const QString& folder, QWidget* parent = nullptr);
    ChartExportRequest Request() const;

private:
    void Browse();
    QRadioButton* all_;
    QLineEdit* path_;
    QComboBox* type_;
    QString folder_;
};

// What printing charts asks: which pages and how many charts go on one sheet.
struct ChartPrintRequest {
    bool all = false;
    int first = 1;
    int last = 1;
    int per_sheet = 1;  // 1, 2, 4 or 8
};

// The chart window's print choices before the printer is chosen.
class ChartPrintDialog : public QDialog {
    Q_OBJECT

public:
    ChartPrintDialog(int current, int count, int per_sheet, QWidget* parent = nullptr);
    ChartPrintRequest Request() const;

private:
    QRadioButton* current_;
    QRadioButton* all_;
    QSpinBox* first_;
    QSpinBox* last_;
    QComboBox* per_sheet_;
    int current_page_;
};

}  // namespace vorlant
