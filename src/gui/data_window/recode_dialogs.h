#pragma once

#include <QDialog>
#include <QStringList>

#include "transform/recode/dummy_run.h"
#include "transform/recode/numrecode_run.h"
#include "transform/recode/recode_run.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vorlant {

class DataFile;
class Preferences;
class UserInterface;

// `TRecodeDlg` ("Value recoding"): Store in (the source proposed) and the rules with a
// history of the last ten texts after the example. OK runs the dialog's checks and
// questions and stays open on a fault.
class TRecodeDlg : public QDialog {
    Q_OBJECT

public:
    TRecodeDlg(const DataFile& file, UserInterface& ui, const Preferences& preferences,
               std::string source, QStringList history, QWidget* parent = nullptr);

    const RecodeRequest& Request() const { return request_; }
    // The texts of the history, the accepted one first, at most ten.
    QStringList History() const;

    QLineEdit* TargetBox() const { return target_; }
    QComboBox* RulesBox() const { return rules_; }

    void accept() override;

private:
    const DataFile& file_;
    UserInterface& ui_;
    const Preferences& preferences_;
    RecodeRequest request_;
    QLineEdit* target_ = nullptr;
    QComboBox* rules_ = nullptr;
};

// `TDummyDlg` ("Dummy recoding"): Prefix (at most six characters, the first six of the
// name proposed), dummy or effect coding, and "Create variable for last value".
class TDummyDlg : public QDialog {
    Q_OBJECT

public:
    TDummyDlg(UserInterface& ui, std::string variable, QWidget* parent = nullptr);

    DummyRequest Request() const;
    QLineEdit* PrefixBox() const { return prefix_; }
    QRadioButton* EffectButton() const { return effect_; }
    QCheckBox* LastBox() const { return last_; }

    void accept() override;

private:
    UserInterface& ui_;
    std::string variable_;
    QLineEdit* prefix_ = nullptr;
    QRadioButton* dummy_ = nullptr;
    QRadioButton* effect_ = nullptr;
    QCheckBox* last_ = nullptr;
};

// `TNumRecodeDlg` ("Numeric recoding"): Store in variable and the first code, zero or one.
class TNumRecodeDlg : public QDialog {
    Q_OBJECT

public:
    TNumRecodeDlg(const DataFile& file, UserInterface& ui, const Preferences& preferences,
                  std::string source, QWidget* parent = nullptr);

    const NumRecodeRequest& Request() const { return request_; }
    QLineEdit* TargetBox() const { return target_; }
    QRadioButton* ZeroButton() const { return zero_; }

    void accept() override;

private:
    const DataFile& file_;
    UserInterface& ui_;
    const Preferences& preferences_;
    NumRecodeRequest request_;
    QLineEdit* target_ = nullptr;
    QRadioButton* zero_ = nullptr;
    QRadioButton* one_ = nullptr;
};

}  // namespace vorlant
