#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace vorlant {

// Small pieces the document windows' dialogs are assembled from, so every dialog
// behaves and looks the same.

// OK and Cancel under `layout`, accepting and rejecting `dialog`.
QDialogButtonBox* AddOkCancel(QDialog& dialog, QVBoxLayout& layout);

// A titled group of two exclusive choices with `first` or `second` checked.
QGroupBox* ChoiceGroup(const QString& title, QRadioButton* first, QRadioButton* second,
                       bool first_checked, QWidget* parent);

// A spin box over low..high showing `value`.
QSpinBox* SpinBox(int value, int low, int high, QWidget* parent);

}  // namespace vorlant
