/*
 * Builds shared dialog pieces, OK/Cancel buttons, a two-choice group and a spin box, so the
 * dialogs behave and look alike. Each widget is created with a Qt parent, and that parent owns it
 * and deletes it.
 */
#include "gui/support/dialog_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vorlant {

QDialogButtonBox* AddOkCancel(QDialog& dialog, QVBoxLayout& layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    return buttons;
}

// Both radio buttons are reparented into the group, and one of them is always checked.
QGroupBox* ChoiceGroup(const QString& title, QRadioButton* first, QRadioButton* second,
                       bool first_checked, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    (first_checked ? first : second)->setChecked(true);
    return group;
}

QSpinBox* SpinBox(int value, int low, int high, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // The range is set before the value, so the value is clamped to low..high rather than to
    // QSpinBox's default 0..99.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

}  // namespace vorlant
