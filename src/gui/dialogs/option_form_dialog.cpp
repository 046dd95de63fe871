/*
 * Builds a Qt dialog from an OptionForm and keeps its widgets in step with a working copy of the
 * form. The constructor lays out pages, groups and controls and records one Binding per control. A
 * binding's index in bindings_ is fixed from then on, and signals are connected only after every
 * binding exists. Each user change runs Changed, then ReadWidget into working_, then the form's
 * rule, then Show, which rewrites every widget with its signals blocked so the writes do not loop
 * back. accept() merges the history-combo texts and copies working_ over the caller's form.
 */
#include "gui/dialogs/option_form_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/support/qt_text.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

// A spin edit whose minimum equals its maximum gets this range on both sides instead; minimum 0
// and maximum 0 give -1,000,000,000 to 1,000,000,000.
constexpr int kUnboundedSpin = 1'000'000'000;
// accept() cuts a merged history down to this many entries.
constexpr std::size_t kHistoryLength = 9;  // earlier texts kept beside the current one
constexpr int kTwoColumnGroups = 4;        // pages with this many groups use two columns

// The swatch shows the brush as its background and the pen as a 2-pixel border, set through a
// style sheet from the colours' names.
void PaintSwatch(QToolButton* button, const ControlState& value) {
    QColor brush = ToQColor(value.brush);
    QColor pen = ToQColor(value.pen);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 2px solid %2; }")
                              .arg(brush.name(), pen.name()));
}

// The combo's items: the current text, then the earlier ones.
void FillHistory(QComboBox* combo, const ControlState& value) {
    combo->clear();
    combo->addItem(ToQString(value.text));
    for (const std::string& earlier : value.history) {
        // The current text is skipped so it is not listed twice.
        if (earlier != value.text) combo->addItem(ToQString(earlier));
    }
    combo->setCurrentIndex(0);
    combo->setEditText(ToQString(value.text));
}

}  // namespace

OptionFormDialog::OptionFormDialog(OptionForm& form, QWidget* parent)
    : QDialog(parent), form_(form), working_(form) {
    setWindowTitle(ToQString(form.Caption()));
    layout_ = new QVBoxLayout(this);
    // A form without pages still gets one page and no tab widget. That page is built from the
    // controls and groups whose page is -1.
    int page_count = std::max<int>(1, static_cast<int>(form.Pages().size()));
    // There is one slot per group, filled by BuildPage. A group on no built page keeps nullptr,
    // which GroupBox() returns and Show() skips.
    group_boxes_.assign(form.Groups().size(), nullptr);
    if (!form.Pages().empty()) {
        tabs_ = new QTabWidget(this);
        layout_->addWidget(tabs_);
    }
    for (int page = 0; page < page_count; ++page) {
        QWidget* widget = BuildPage(form.Pages().empty() ? -1 : page);
        pages_.push_back(widget);
        if (tabs_ != nullptr) {
            tabs_->addTab(widget, ToQString(form.Pages()[static_cast<std::size_t>(page)]));
        } else {
            layout_->addWidget(widget);
        }
    }
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &OptionFormDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &OptionFormDialog::reject);
    layout_->addWidget(buttons_);
    // Connect derives each binding's index from its address in bindings_, so it runs only once
    // building has stopped adding bindings.
    for (std::size_t i = 0; i < bindings_.size(); ++i) Connect(bindings_[i]);
    // The rule runs before the first Show, so the widgets open with the enabled and visible flags
    // it sets.
    working_.ApplyRule();
    Show();
}

void OptionFormDialog::SetChooseHandler(std::function<void()> choose) {
    // Each call adds another button in the action role. The handler is moved into the click slot
    // and called with no arguments.
    QPushButton* button =
        buttons_->addButton(QStringLiteral("&Choose"), QDialogButtonBox::ActionRole);
    connect(button, &QPushButton::clicked, this, [choose = std::move(choose)] { choose(); });
}

void OptionFormDialog::SetRule(OptionForm::Rule rule) {
    working_.SetRule(rule);
    working_.ApplyRule();
    Show();
}

void OptionFormDialog::AddPageWidget(int page, QWidget* widget) {
    // A negative page is taken as page 0; a page past the last one throws from at().
    QWidget* target = pages_.at(static_cast<std::size_t>(std::max(0, page)));
    auto* layout = static_cast<QVBoxLayout*>(target->layout());
    // The last item of the page's layout is the stretch added by BuildPage. Widgets inserted
    // before it stay at the top, in the order they were added.
    layout->insertWidget(layout->count() - 1, widget);  // above the closing stretch
}

void OptionFormDialog::AddGroupWidget(int group, QWidget* widget) {
    QGroupBox* box = GroupBox(group);
    // Controls outside any group have group -1, for which GroupBox returns nullptr, so nothing is
    // added.
    if (box == nullptr) return;
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // Example: a group with three rows of controls has its stretch on row 3. The widget takes row
    // 3 across both columns and the stretch moves to row 4, so later calls stack below it.
    int row = grid->rowCount() - 1;  // the last row is the closing stretch
    grid->setRowStretch(row, 0);
    grid->addWidget(widget, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
}

QWidget* OptionFormDialog::ControlWidget(std::string_view name) const {
    for (const Binding& binding : bindings_) {
        const OptionControl& control =
            working_.Controls()[static_cast<std::size_t>(binding.control)];
        // The first binding whose control name matches, ignoring letter case, wins.
        if (EqualsIgnoringCase(control.name, name)) return binding.widget;
    }
    return nullptr;
}

QGroupBox* OptionFormDialog::GroupBox(int group) const {
    if (group < 0 || group >= static_cast<int>(group_boxes_.size())) return nullptr;
    return group_boxes_[static_cast<std::size_t>(group)];
}

QWidget* OptionFormDialog::BuildPage(int page) {
    auto* widget = new QWidget(this);
    auto* column = new QVBoxLayout(widget);
    const std::vector<OptionControl>& controls = working_.Controls();

    // Controls directly on the page come first, then the page's groups.
    auto* direct = new QGridLayout();
    // row counts the rows used; the direct grid joins the page only when at least one control
    // landed in it.
    int row = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].page == page && controls[i].group < 0) {
            BuildControl(static_cast<int>(i), widget, direct, row);
        }
    }
    if (row > 0) column->addLayout(direct);

    std::vector<int> groups;
    for (std::size_t g = 0; g < working_.Groups().size(); ++g) {
        if (working_.Groups()[g].page == page) groups.push_back(static_cast<int>(g));
    }
    auto* grid = new QGridLayout();
    bool two_columns = static_cast<int>(groups.size()) >= kTwoColumnGroups;
    // Groups fill column 0 from the top before column 1. With five groups, rows is 3: groups 0–2
    // sit in rows 0–2 of column 0, and groups 3–4 in rows 0–1 of column 1.
    std::size_t rows = two_columns ? (groups.size() + 1) / 2 : groups.size();
    for (std::size_t n = 0; n < groups.size(); ++n) {
        int group = groups[n];
        auto* box = new QGroupBox(
            ToQString(working_.Groups()[static_cast<std::size_t>(group)].caption), widget);
        // The filter lets eventFilter catch double clicks on the box.
        box->installEventFilter(this);
        group_boxes_[static_cast<std::size_t>(group)] = box;
        auto* inner = new QGridLayout(box);
        int inner_row = 0;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].group == group)
                BuildControl(static_cast<int>(i), box, inner, inner_row);
        }
        // The stretch row after the controls keeps them at the top of the box; AddGroupWidget
        // later places its widgets on this row.
        inner->setRowStretch(inner_row, 1);
        int grid_row = static_cast<int>(two_columns ? n % rows : n);
        int grid_column = two_columns ? static_cast<int>(n / rows) : 0;
        grid->addWidget(box, grid_row, grid_column);
    }
    column->addLayout(grid);
    // AddPageWidget inserts caller widgets above this closing stretch.
    column->addStretch(1);
    return widget;
}

void OptionFormDialog::BuildControl(int index, QWidget* parent, QGridLayout* grid, int& row) {
    const OptionControl& control = working_.Controls()[static_cast<std::size_t>(index)];
    // binding.control is the control's index in working_.Controls(); label and items stay null
    // unless they are set below.
    Binding binding{index};
    QString caption = ToQString(control.caption);
    auto labelled = [&](QWidget* field) {
        binding.widget = field;
        // A field without a caption that follows a check box belongs to it ("Maximum
        // number of values: [12]"): it shares the check box's row.
        if (caption.isEmpty() && row > 0 && !bindings_.empty()) {
            QWidget* previous = bindings_.back().widget;
            if (qobject_cast<QCheckBox*>(previous) != nullptr && grid->indexOf(previous) >= 0 &&
                previous->parentWidget() == parent) {
                int item = grid->indexOf(previous);
                int previous_row = 0, column = 0, row_span = 0, column_span = 0;
                grid->getItemPosition(item, &previous_row, &column, &row_span, &column_span);
                if (previous_row == row - 1) {
                    // The check box, which spanned both columns, is re-added to column 0 alone and
                    // the field goes beside it. --row cancels the ++row below, so the next control
                    // takes the row after the pair. No label is made, so binding.label stays null.
                    grid->removeWidget(previous);
                    grid->addWidget(previous, previous_row, 0);
                    grid->addWidget(field, previous_row, 1);
                    --row;
                    return;
                }
            }
        }
        binding.label = new QLabel(caption, parent);
        // The buddy passes the label's mnemonic on to the field.
        binding.label->setBuddy(field);
        grid->addWidget(binding.label, row, 0);
        grid->addWidget(field, row, 1);
    };
    switch (control.kind) {
        case ControlKind::kCheckBox:
            binding.widget = new QCheckBox(caption, parent);
            grid->addWidget(binding.widget, row, 0, 1, 2);
            break;
        case ControlKind::kRadioButton: {
            auto* button = new QRadioButton(caption, parent);
            // Loose radio buttons are made exclusive per (page, group) pair. Buttons in the same
            // group box, or lying directly on the same page, therefore exclude each other.
            RadioGroupFor(control.page, control.group)->addButton(button);
            binding.widget = button;
            grid->addWidget(button, row, 0, 1, 2);
            break;
        }
        case ControlKind::kRadioGroup: {
            auto* box = new QGroupBox(caption, parent);
            auto* items = new QVBoxLayout(box);
            binding.items = new QButtonGroup(box);
            for (std::size_t i = 0; i < control.items.size(); ++i) {
                auto* button = new QRadioButton(ToQString(control.items[i]), box);
                // The button ids are the item indices. ReadWidget reads them back with checkedId,
                // and Show selects with button(value.index).
                binding.items->addButton(button, static_cast<int>(i));
                items->addWidget(button);
            }
            binding.widget = box;
            grid->addWidget(box, row, 0, 1, 2);
            break;
        }
        case ControlKind::kSpinEdit: {
            auto* spin = new QSpinBox(parent);
            if (control.minimum == control.maximum) {
                spin->setRange(-kUnboundedSpin, kUnboundedSpin);
            } else {
                spin->setRange(control.minimum, control.maximum);
            }
            labelled(spin);
            break;
        }
        case ControlKind::kHistoryCombo: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            // Typed text is not added to the item list; accept() rebuilds the history instead.
            combo->setInsertPolicy(QComboBox::NoInsert);
            labelled(combo);
            break;
        }
        case ControlKind::kDropDownList: {
            auto* combo = new QComboBox(parent);
            for (const std::string& item : control.items) combo->addItem(ToQString(item));
            labelled(combo);
            break;
        }
        case ControlKind::kShape: {
            auto* swatch = new QToolButton(parent);
            swatch->setFixedSize(40, 20);
            labelled(swatch);
            break;
        }
        default:  // the edit kinds
            labelled(new QLineEdit(parent));
            break;
    }
    // Every control takes a row here, except a paired field, whose earlier --row cancels this
    // step.
    ++row;
    bindings_.push_back(binding);
}

QButtonGroup* OptionFormDialog::RadioGroupFor(int page, int group) {
    // A linear search. The button group is created on first use and owned by the dialog.
    for (const auto& [key, buttons] : radio_groups_) {
        if (key == std::pair(page, group)) return buttons;
    }
    auto* buttons = new QButtonGroup(this);
    radio_groups_.push_back({{page, group}, buttons});
    return buttons;
}

void OptionFormDialog::Connect(const Binding& binding) {
    // binding must be an element of bindings_. The slots capture its position rather than the
    // reference.
    int index = static_cast<int>(&binding - bindings_.data());
    auto changed = [this, index] { Changed(index); };
    const OptionControl& control = working_.Controls()[static_cast<std::size_t>(binding.control)];
    QWidget* widget = binding.widget;
    switch (control.kind) {
        case ControlKind::kCheckBox:
            // toggled also fires for the radio button being switched off; Changed filters that
            // case out.
            connect(static_cast<QCheckBox*>(widget), &QCheckBox::toggled, this, changed);
            break;
        case ControlKind::kRadioButton:
            connect(static_cast<QRadioButton*>(widget), &QRadioButton::toggled, this, changed);
            break;
        case ControlKind::kRadioGroup:
            connect(binding.items, &QButtonGroup::idToggled, this, changed);
            break;
        case ControlKind::kSpinEdit:
            connect(static_cast<QSpinBox*>(widget), &QSpinBox::valueChanged, this, changed);
            break;
        case ControlKind::kHistoryCombo:
            connect(static_cast<QComboBox*>(widget), &QComboBox::editTextChanged, this, changed);
            break;
        case ControlKind::kDropDownList:
            connect(static_cast<QComboBox*>(widget), &QComboBox::currentIndexChanged, this,
                    changed);
            break;
        case ControlKind::kShape:
            connect(static_cast<QToolButton*>(widget), &QToolButton::clicked, this, [this, index] {
                OptionControl& shape = working_.Controls()[static_cast<std::size_t>(
                    bindings_[static_cast<std::size_t>(index)].control)];
                // The colour dialog opens on the current brush. A cancelled dialog returns an
                // invalid colour and leaves the control alone.
                QColor chosen = QColorDialog::getColor(ToQColor(shape.value.brush), this);
                if (!chosen.isValid()) return;
                // Only the brush changes, and it is written straight into working_; that is why
                // ReadWidget has nothing to read for a swatch.
                shape.value.brush = Colour::FromRgb(static_cast<std::uint8_t>(chosen.red()),
                                                    static_cast<std::uint8_t>(chosen.green()),
                                                    static_cast<std::uint8_t>(chosen.blue()));
                Changed(index);
            });
            break;
        default:
            // textEdited fires only for the user's edits, not for setText.
            connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, this, changed);
            break;
    }
}

// The widget's state into the working form, the way the widget would change it.
void OptionFormDialog::ReadWidget(const Binding& binding) {
    OptionControl& control = working_.Controls()[static_cast<std::size_t>(binding.control)];
    QWidget* widget = binding.widget;
    switch (control.kind) {
        case ControlKind::kCheckBox:
            working_.SetChecked(control, static_cast<QCheckBox*>(widget)->isChecked());
            break;
        case ControlKind::kRadioButton:
            working_.SetChecked(control, static_cast<QRadioButton*>(widget)->isChecked());
            break;
        case ControlKind::kRadioGroup:
            // checkedId is -1 while no button is checked, and the stored index is kept in that
            // case.
            if (binding.items->checkedId() >= 0)
                working_.SetIndex(control, binding.items->checkedId());
            break;
        case ControlKind::kSpinEdit:
            working_.SetNumber(control, static_cast<QSpinBox*>(widget)->value());
            break;
        case ControlKind::kHistoryCombo:
            // History-combo and edit texts are stored directly in the control's value, not through
            // a setter of the form.
            control.value.text = ToStdString(static_cast<QComboBox*>(widget)->currentText());
            break;
        case ControlKind::kDropDownList:
            working_.SetIndex(control, static_cast<QComboBox*>(widget)->currentIndex());
            break;
        case ControlKind::kShape: break;
        default: control.value.text = ToStdString(static_cast<QLineEdit*>(widget)->text()); break;
    }
}

void OptionFormDialog::Changed(int binding) {
    const Binding& changed = bindings_[static_cast<std::size_t>(binding)];
    // A radio button switched off by its partner is already handled by the partner.
    if (working_.Controls()[static_cast<std::size_t>(changed.control)].kind ==
            ControlKind::kRadioButton &&
        !static_cast<QRadioButton*>(changed.widget)->isChecked()) {
        return;
    }
    ReadWidget(changed);
    // The rule is told which control changed, then Show pushes whatever the rule altered into all
    // widgets.
    working_.ApplyRule(working_.Controls()[static_cast<std::size_t>(changed.control)].name);
    Show();
}

void OptionFormDialog::ToggleGroupCheckBoxes(int group) {
    std::vector<OptionControl*> boxes;
    for (OptionControl& control : working_.Controls()) {
        // Only the group's check boxes that are both enabled and visible take part.
        if (control.group == group && control.kind == ControlKind::kCheckBox && control.enabled &&
            control.visible) {
            boxes.push_back(&control);
        }
    }
    // Example: with three boxes and one unchecked, all three become checked; with all three
    // checked, all become unchecked. An empty list changes nothing, but the rule still runs again.
    bool any_unchecked = std::any_of(boxes.begin(), boxes.end(),
                                     [](const OptionControl* box) { return !box->value.checked; });
    for (OptionControl* box : boxes) working_.SetChecked(*box, any_unchecked);
    working_.ApplyRule();
    Show();
}

// Every widget from the working form: values, enabled and visible flags.
void OptionFormDialog::Show() {
    for (const Binding& binding : bindings_) {
        const OptionControl& control =
            working_.Controls()[static_cast<std::size_t>(binding.control)];
        const ControlState& value = control.value;
        QWidget* widget = binding.widget;
        // Blocking the widget's signals keeps these writes from calling Changed again.
        QSignalBlocker block(widget);
        switch (control.kind) {
            case ControlKind::kCheckBox:
                static_cast<QCheckBox*>(widget)->setChecked(value.checked);
                break;
            case ControlKind::kRadioButton:
                static_cast<QRadioButton*>(widget)->setChecked(value.checked);
                break;
            case ControlKind::kRadioGroup: {
                // A radio group reports through its QButtonGroup, not the box, so that is blocked
                // too. An index with no button leaves the selection as it was.
                QSignalBlocker block_items(binding.items);
                if (QAbstractButton* button = binding.items->button(value.index)) {
                    button->setChecked(true);
                }
                break;
            }
            case ControlKind::kSpinEdit:
                static_cast<QSpinBox*>(widget)->setValue(value.number);
                break;
            case ControlKind::kHistoryCombo: {
                auto* combo = static_cast<QComboBox*>(widget);
                // The item list is filled only on the first Show; later calls only bring the edit
                // text in line.
                if (combo->count() == 0) {
                    FillHistory(combo, value);
                } else if (combo->currentText() != ToQString(value.text)) {
                    combo->setEditText(ToQString(value.text));
                }
                break;
            }
            case ControlKind::kDropDownList:
                static_cast<QComboBox*>(widget)->setCurrentIndex(value.index);
                break;
            case ControlKind::kShape: PaintSwatch(static_cast<QToolButton*>(widget), value); break;
            default: {
                auto* edit = static_cast<QLineEdit*>(widget);
                // Equal text is left in place, since setText would move the cursor to the end.
                if (edit->text() != ToQString(value.text)) edit->setText(ToQString(value.text));
                break;
            }
        }
        widget->setVisible(control.visible);
        widget->setEnabled(control.enabled);
        // A field paired with a check box has no label, so only its own flags are set.
        if (binding.label != nullptr) {
            binding.label->setVisible(control.visible);
            binding.label->setEnabled(control.enabled);
        }
    }
    // A group is greyed when none of its controls can be used.
    for (std::size_t g = 0; g < group_boxes_.size(); ++g) {
        if (group_boxes_[g] == nullptr) continue;
        bool any_enabled = false;
        for (const OptionControl& control : working_.Controls()) {
            // A group with no form controls, for example one holding only caller widgets, is
            // greyed as well.
            if (control.group == static_cast<int>(g) && control.enabled) any_enabled = true;
        }
        group_boxes_[g]->setEnabled(any_enabled);
    }
}

void OptionFormDialog::accept() {
    for (OptionControl& control : working_.Controls()) {
        if (control.kind != ControlKind::kHistoryCombo) continue;
        const OptionControl* before = form_.Find(control.name);
        if (before == nullptr) continue;
        std::vector<std::string> history;
        // Example: before text "a", before history "b", "a", "c", new text "b". "a" is pushed
        // first, then "b" is skipped as the current text, "a" as already present, and "c" is
        // added, giving "a", "c".
        if (!before->value.text.empty() && before->value.text != control.value.text) {
            history.push_back(before->value.text);
        }
        for (const std::string& earlier : before->value.history) {
            if (earlier != control.value.text &&
                std::find(history.begin(), history.end(), earlier) == history.end()) {
                history.push_back(earlier);
            }
        }
        // At most kHistoryLength earlier texts are kept; the oldest fall off the end.
        if (history.size() > kHistoryLength) history.resize(kHistoryLength);
        control.value.history = std::move(history);
    }
    // The whole working form, rule results included, replaces the caller's form before the dialog
    // closes.
    form_ = working_;
    QDialog::accept();
}

bool OptionFormDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on one of the group boxes toggles that group's check boxes and is
        // consumed. Every other event goes to the base filter.
        auto found = std::find(group_boxes_.begin(), group_boxes_.end(), watched);
        if (found != group_boxes_.end()) {
            ToggleGroupCheckBoxes(static_cast<int>(found - group_boxes_.begin()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vorlant
