#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorlant {

class DataFile;
class UserInterface;

// Which view the dialog sets: the case filter or the case order.
enum class ViewDialogKind { kFilter, kSort };

// `TOpFilter`: the expression of the case filter ("Filter records") or of the sort
// ("Sorting expression", with Ascending and Descending). Apply checks a non-empty
// expression (MISSING(name) rewritten) with the table engine: valid and logical for a
// filter; logical, numeric or string for a sort; otherwise "Invalid expression" and the
// dialog stays. Ignore closes without the check, leaving the text stored but inactive;
// Escape changes nothing.
class TOpFilter : public QDialog {
    Q_OBJECT

public:
    TOpFilter(ViewDialogKind kind, const DataFile& file, UserInterface& ui,
              QWidget* parent = nullptr);

    // The exec() result of Ignore; Apply gives Accepted.
    static constexpr int kIgnored = 2;

    // The expression as typed, trimmed.
    std::string Text() const;
    bool Descending() const;

    QLineEdit* ExpressionBox() const { return expression_; }
    QRadioButton* DescendingButton() const { return descending_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* IgnoreButton() const { return ignore_; }

    void accept() override;

private:
    bool ExpressionFits() const;

    ViewDialogKind kind_;
    const DataFile& file_;
    UserInterface& ui_;
    QLineEdit* expression_ = nullptr;
    QRadioButton* ascending_ = nullptr;
    QRadioButton* descending_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* ignore_ = nullptr;
};

}  // namespace vorlant
