#pragma once

#include <QDialog>

#include "transform/compute/compute_request.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vorlant {

class DataFile;
class Preferences;
class UserInterface;

// `TDlgTransform` ("Variable transformation", COMPUTE) and `TDlgTransform1`
// ("Alphanumeric transformation", XCOMPUTE): Store in, Conditional, If, Then (Formula
// while not conditional) and Else, and for strings the size of a new text variable. OK
// runs the dialog's check (syntax, name, the confirmation questions) and stays open on
// the first fault with the caret where it lies.
class TDlgTransform : public QDialog {
    Q_OBJECT

public:
    TDlgTransform(ComputeKind kind, DataFile& file, UserInterface& ui,
                  const Preferences& preferences, int string_size, QWidget* parent = nullptr);

    // The accepted texts, trimmed as the check left them.
    const ComputeRequest& Request() const { return request_; }
    int StringSize() const;

    QLineEdit* TargetBox() const { return target_; }
    QCheckBox* ConditionalBox() const { return conditional_; }
    QLineEdit* ConditionBox() const { return condition_; }
    QLineEdit* ThenBox() const { return then_; }
    QLineEdit* ElseBox() const { return else_; }
    QSpinBox* SizeBox() const { return size_; }

    void accept() override;

private:
    void ShowConditional();
    void ShowSize();
    ComputeRequest TypedRequest() const;

    ComputeKind kind_;
    DataFile& file_;
    UserInterface& ui_;
    const Preferences& preferences_;
    ComputeRequest request_;
    QLineEdit* target_ = nullptr;
    QCheckBox* conditional_ = nullptr;
    QLabel* condition_label_ = nullptr;
    QLineEdit* condition_ = nullptr;
    QLabel* then_label_ = nullptr;
    QLineEdit* then_ = nullptr;
    QLabel* else_label_ = nullptr;
    QLineEdit* else_ = nullptr;
    QLabel* size_label_ = nullptr;
    QSpinBox* size_ = nullptr;
};

}  // namespace vorlant
