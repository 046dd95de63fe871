/*
 * Specialises OptionFormDialog for the preferences. Its rule greys the plain-text settings while
 * rich mode is checked. It adds a button for editing the menu to the menu group, plus two font
 * rows. The fonts are held in the dialog and shown through labels, and are written to the
 * Preferences object only in accept(), before the base class copies the form back; Cancel drops
 * both.
 */
#include "gui/dialogs/preferences_dialog.h"

#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/settings/preferences.h"
#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

constexpr int kGeneralPage = 0;

int GroupOf(const OptionForm& form, std::string_view control) {
    // The group index of a named control; -1 for a control outside any group.
    return form.Control(control).group;
}

bool IsPlainTextGroup(const OptionForm& form, int group) {
    if (group < 0) return false;
    const std::string& caption = form.Groups()[static_cast<std::size_t>(group)].caption;
    // The plain-text groups are picked by their captions.
    return caption == "Plain text" || caption == "Sheet breaks";
}

// description is an out-parameter that receives the new label, so the caller can set its text
// later.
QWidget* FontRow(QWidget* parent, const QString& caption, QLabel*& description,
                 const QString& button_caption, const std::function<void()>& choose) {
    auto* box = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(box);
    description = new QLabel(box);
    auto* button = new QPushButton(button_caption, box);
    row->addWidget(description, 1);
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, box, choose);
    return box;
}

}  // namespace

void SettlePreferencesForm(OptionForm& form, std::string_view /*changed*/) {
    // The changed name is ignored, so each run sets the same flags from "PMode_Rich" alone. Every
    // control of the two groups is then disabled, so Show greys their boxes as well.
    bool rich = form.Checked("PMode_Rich");
    for (OptionControl& control : form.Controls()) {
        if (IsPlainTextGroup(form, control.group)) control.enabled = !rich;
    }
}

QString FontDescription(const Font& font) {
    QString text = ToQString(font.name);
    if (font.bold) text += QStringLiteral(" Bold");
    if (font.italic) text += QStringLiteral(" Italic");
    // Example: name "Mono", bold, size 10 gives "Mono Bold (10)".
    return text + QStringLiteral(" (") + QString::number(font.size) + QStringLiteral(")");
}

TPreferences::TPreferences(Preferences& preferences, std::function<void()> edit_menu,
                           QWidget* parent)
    : OptionFormDialog(preferences.Form(), parent),
      preferences_(preferences),
      data_grid_font_(preferences.DataGridFont()),
      editor_font_(preferences.EditorFont()) {
    // The rule is applied at once, so the plain-text groups open greyed when rich mode is already
    // on.
    SetRule(SettlePreferencesForm);

    // The menu editor belongs with the choice of menu.
    auto* edit = new QPushButton(QStringLiteral("&Edit..."), this);
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(edit, &QPushButton::clicked, this, [edit_menu = std::move(edit_menu)] {
        // With an empty function the button does nothing.
        if (edit_menu) edit_menu();
    });
    // If "Menu_Custom" lies in no group, GroupOf gives -1 and AddGroupWidget adds nothing.
    AddGroupWidget(GroupOf(preferences.Form(), "Menu_Custom"), edit);

    // The editor font row goes at the end of the general page; the data-grid font row goes into
    // the group of "MinCellWidth".
    AddPageWidget(kGeneralPage, FontRow(this, QStringLiteral("Editor Font"), editor_font_label_,
                                        QStringLiteral("C&hange..."), [this] {
                                            bool ok = false;
                                            QFont chosen = QFontDialog::getFont(
                                                &ok, ToQFont(editor_font_), this);
                                            // A cancelled font dialog leaves the font and its
                                            // label unchanged.
                                            if (ok) SetEditorFont(FromQFont(chosen));
                                        }));
    AddGroupWidget(GroupOf(preferences.Form(), "MinCellWidth"),
                   FontRow(this, QStringLiteral("Font"), data_grid_font_label_,
                           QStringLiteral("&Change"), [this] {
                               bool ok = false;
                               QFont chosen =
                                   QFontDialog::getFont(&ok, ToQFont(data_grid_font_), this);
                               if (ok) SetDataGridFont(FromQFont(chosen));
                           }));
    // These calls run after both FontRow calls because they write to the labels those calls
    // create.
    SetDataGridFont(data_grid_font_);
    SetEditorFont(editor_font_);
}

void TPreferences::SetDataGridFont(Font font) {
    data_grid_font_ = std::move(font);
    data_grid_font_label_->setText(FontDescription(data_grid_font_));
}

// The editor font keeps its name and size only.
void TPreferences::SetEditorFont(Font font) {
    // The fields not named here take their defaults.
    editor_font_ = Font{.name = std::move(font.name), .size = font.size};
    editor_font_label_->setText(FontDescription(editor_font_));
}

void TPreferences::accept() {
    // The fonts are stored before the base accept writes the form back and closes the dialog.
    preferences_.SetDataGridFont(data_grid_font_);
    preferences_.SetEditorFont(editor_font_);
    OptionFormDialog::accept();
}

}  // namespace vorlant
