#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

struct Dictionary;
struct VariableSelection;

// The two lists of the variable choice.
enum class ChoiceList { kX, kY };

// The model of the variable-selection dialog (`TChooseXY`): the variable list with its
// filter, the X ("Independent") and Y ("Dependent") lists and the weight, kept in a
// VariableSelection that outlives the dialog. Names are moved by name; the dialog keeps
// only which rows are selected. After every change the lists are refreshed: names that
// are no longer variables of the file leave them.
class VariableChooser {
public:
    // `filter` is the filter the list opens on (the data window's set tab, or 0).
    VariableChooser(const Dictionary& dictionary, VariableSelection& selection, int filter = 0);

    // The filter choices: "All", "Numeric", "Strings/Memo", "Date", "Boolean", then one
    // per set of variables.
    std::vector<std::string> FilterNames() const;
    int Filter() const { return filter_; }
    // An index that names no choice selects "All".
    void SetFilter(int filter);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted) { sorted_ = sorted; }

    // The variable list: the filtered variables, in field order or sorted by name,
    // without those in either list and without the weight.
    std::vector<std::string> Available() const;

    // ">" of the X or Y list: appends `names` (as selected in the variable list, in that
    // order) to the list, skipping names already in it, and makes that list the target of
    // a double click. Returns the variable to select next: the one that followed the
    // last moved name in the variable list, or "" when none did.
    std::string MoveIn(ChoiceList list, const std::vector<std::string>& names);
    // "<" of a list: moves `names` back out of it.
    void MoveOut(ChoiceList list, const std::vector<std::string>& names);
    // A double click in the variable list: MoveIn on the list used last (X at first).
    std::string SendToLastTarget(const std::string& name);
    ChoiceList LastTarget() const { return last_target_; }

    // The weight's ">" (a name that is no variable clears the weight) and "<".
    void SetWeight(std::string_view name);
    void ClearWeight();

    // "&Exchange" swaps the X and Y lists; "&Clear" empties both.
    void Exchange();
    void Clear();

    // The description shown below the lists for the variable clicked last.
    std::string Description(std::string_view name) const;

    // The status bar text: "X : " count, five blanks, "Y : " count.
    std::string StatusText() const;

private:
    std::vector<std::string>& List(ChoiceList list);
    void Refresh();

    const Dictionary& dictionary_;
    VariableSelection& selection_;
    int filter_ = 0;
    bool sorted_ = false;
    ChoiceList last_target_ = ChoiceList::kX;
};

enum class WeightChoice {
    kSet,
    kUnknown,     // no variable of the file
    kNotNumeric,  // a text, date or logical variable: weights are numbers
};

// The WEIGHT command and the chooser's weight: names the weight variable in any letter
// case. A name that is no numeric variable of the file clears the weight.
WeightChoice SetWeightVariable(const Dictionary& dictionary, VariableSelection& selection,
                               std::string_view name);

}  // namespace vorlant
