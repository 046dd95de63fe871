#pragma once

#include <functional>

#include "gui/dialogs/option_form_dialog.h"
#include "platform/ini/font.h"

class QLabel;

namespace vorlant {

class Preferences;

// The preferences dialog over the preferences form, with the two font choices (the data
// grid's "&Change" and the "Editor Font") and the custom menu's "&Edit..." button. In
// rich-text printing the plain-text groups are greyed. OK writes the form and the fonts
// back into `preferences`; saving and applying them is the owner's part.
class TPreferences : public OptionFormDialog {
    Q_OBJECT

public:
    // `edit_menu` opens the menu editor.
    TPreferences(Preferences& preferences, std::function<void()> edit_menu,
                 QWidget* parent = nullptr);

    const Font& DataGridFont() const { return data_grid_font_; }
    const Font& EditorFont() const { return editor_font_; }
    // As the font dialogs would set them.
    void SetDataGridFont(Font font);
    void SetEditorFont(Font font);

    void accept() override;

private:
    Preferences& preferences_;
    Font data_grid_font_;
    Font editor_font_;
    QLabel* data_grid_font_label_ = nullptr;
    QLabel* editor_font_label_ = nullptr;
};

// The plain-text printing groups follow the print mode: enabled in plain text, greyed in
// rich text.
void SettlePreferencesForm(OptionForm& form, std::string_view changed);

// A font as the dialog describes it: the name, " Bold" and " Italic" when set, and the
// size in parentheses ("Arial Bold (9)").
QString FontDescription(const Font& font);

}  // namespace vorlant
