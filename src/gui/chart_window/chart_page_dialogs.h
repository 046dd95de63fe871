#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

#include "gui/chart_window/chart_page_settings.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace vorlant {

class FontButton;

// The dialogs that change the current chart page. Each starts from the settings it is
// given and hands back what the user chose; the chart window applies them.

// `TLabelDlg` "Title editing".
class TLabelDlg : public QDialog {
    Q_OBJECT

public:
    explicit TLabelDlg(const TitleSettings& settings, QWidget* parent = nullptr);
    TitleSettings Settings() const;

private:
    QLineEdit* left_;
    QLineEdit* right_;
    QPlainTextEdit* top_;
    QLineEdit* bottom_;
    std::array<FontButton*, 4> fonts_{};
};

// `TAxisDlg3` "Axis setting": one page per axis (bottom, left, right).
class TAxisDlg3 : public QDialog {
    Q_OBJECT

public:
    // `right_axis`: whether the chart has a right axis.
    TAxisDlg3(const std::array<AxisSettings, 3>& settings, bool right_axis,
              QWidget* parent = nullptr);
    std::array<AxisSettings, 3> Settings() const;
    void accept() override;

private:
    struct AxisPage {
        AxisSettings start;
        QRadioButton* logarithmic = nullptr;
        QCheckBox* automatic = nullptr;
        QLineEdit* minimum = nullptr;
        QLineEdit* maximum = nullptr;
        QLineEdit* increment = nullptr;
        QSpinBox* decimals = nullptr;
        QCheckBox* grid = nullptr;
        QComboBox* grid_style = nullptr;
    };
    QWidget* MakePage(AxisPage& page, const AxisSettings& settings);

    std::array<AxisPage, 3> pages_;
};

// `TLegendDlg` "Legend & Data Labels Options".
class TLegendDlg : public QDialog {
    Q_OBJECT

public:
    explicit TLegendDlg(const LegendSettings& settings, QWidget* parent = nullptr);
    LegendSettings Settings() const;

private:
    QCheckBox* visible_;
    QCheckBox* inverted_;
    std::array<QRadioButton*, 4> locations_{};  // right, top, left, bottom
    QSpinBox* offset_;
    QComboBox* labels_;
    QSpinBox* decimals_;
};

// `TChange3DDlg` "3D Options".
class TChange3DDlg : public QDialog {
    Q_OBJECT

public:
    explicit TChange3DDlg(const ThreeDSettings& settings, QWidget* parent = nullptr);
    ThreeDSettings Settings() const;

private:
    QSpinBox* rotation_;
    QSpinBox* elevation_;
    QSpinBox* depth_;
    QCheckBox* three_d_;
    QCheckBox* orthogonal_;
    QCheckBox* shadow_;
};

// `THistogramDlg` "Specific chart options": the controls of the page's chart type.
class THistogramDlg : public QDialog {
    Q_OBJECT

public:
    explicit THistogramDlg(const SpecificSettings& settings, QWidget* parent = nullptr);
    SpecificSettings Settings() const;

private:
    QCheckBox* AddCheck(const QString& text, bool checked);
    QSpinBox* AddSpin(const QString& text, int value, int low, int high);
    QComboBox* AddChoice(const QString& text, const QStringList& items, int current);

    SpecificSettings start_;
    QFormLayout* form_ = nullptr;
    // The type's controls; those a type lacks stay null.
    QSpinBox* decimals_ = nullptr;
    QSpinBox* bars_ = nullptr;
    QCheckBox* normal_curve_ = nullptr;
    QCheckBox* horizontal_ = nullptr;
    QComboBox* crosstab_type_ = nullptr;
    QComboBox* perspective_ = nullptr;
    QCheckBox* display_bars_ = nullptr;
    QCheckBox* upper_only_ = nullptr;
    QCheckBox* link_means_ = nullptr;
    QCheckBox* link_points_ = nullptr;
    QCheckBox* regression_line_ = nullptr;
    QCheckBox* control_bars_ = nullptr;
    QCheckBox* sigma_zones_ = nullptr;
    QCheckBox* smoothed_ = nullptr;
    QComboBox* trend_ = nullptr;
    QCheckBox* separator_ = nullptr;
    QCheckBox* seasonal_ = nullptr;
};

}  // namespace vorlant
