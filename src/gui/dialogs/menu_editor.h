#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QListWidget;

namespace vorlant {

// One main-menu item as the menu editor lists it.
struct MenuEditorItem {
    std::string name;  // the key in MENU.DEF
    QString caption;
    int depth = 0;  // 0 for the menus of the menu bar
    bool shown = true;
};

// The menu editor (`TMenuEditor`): the main menu's items, indented by depth, each with a
// check mark for shown; OK hands the marks back for MENU.DEF.
class TMenuEditor : public QDialog {
    Q_OBJECT

public:
    TMenuEditor(std::vector<MenuEditorItem> items, QWidget* parent = nullptr);

    // The items with their marks as they stand.
    std::vector<MenuEditorItem> Items() const;
    QListWidget* List() const { return list_; }

private:
    std::vector<MenuEditorItem> items_;
    QListWidget* list_ = nullptr;
};

}  // namespace vorlant
