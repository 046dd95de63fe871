#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/frame/procedure.h"
#include "core/datafile/data_file.h"
#include "core/datafile/view_keeper.h"
#include "core/dictionary/variable_selection.h"
#include "core/settings/preferences.h"
#include "output/notebook/listing_sink.h"
#include "platform/table/record_order.h"
#include "platform/table/table_operations.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant::testing {

// A view given as a list of record numbers, standing in for a filtered or sorted index.
class ListedOrder : public RecordOrder {
public:
    std::vector<std::uint32_t> records;

    std::size_t Count() const override { return records.size(); }
    std::uint32_t RecordAt(std::size_t position) const override { return records[position]; }
    std::optional<std::size_t> PositionOf(std::uint32_t record) const override {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i] == record) return i;
        }
        return std::nullopt;
    }
};

// A keeper whose views are the records the test lists, in that order.
class ListedViewKeeper : public ViewKeeper {
public:
    ListedOrder order;

    std::optional<StoredIndex> ReadStoredIndex(Table&, const std::filesystem::path&) override {
        return std::nullopt;
    }
    TableStatus ApplyView(Table& table, const ViewState& view,
                          const std::filesystem::path&) override {
        table.SetOrder(view.filter_active || view.sort_active ? &order : nullptr);
        return {};
    }
    void Release(Table& table) override { table.SetOrder(nullptr); }
};

// Keeps every finished listing, as the notebook would keep its pages.
class PageSink : public ListingSink {
public:
    std::vector<FinishedListing> pages;
    void AddNewPage(FinishedListing listing) override { pages.push_back(std::move(listing)); }
};

// A data file made from field definitions and rows of cell texts (an empty text leaves
// the cell empty), opened with everything a procedure run needs around it.
class AnalysisTest : public ::testing::Test {
protected:
    void MakeFile(const std::string& definitions,
                  const std::vector<std::vector<std::string>>& rows) {
        std::filesystem::path path = folder / "DATA.DBF";
        ASSERT_TRUE(testing::WriteTableRows(path, definitions, rows));
        ASSERT_TRUE(file.Open(path));
    }

    VariableInfo& Variable(const std::string& name) {
        return file.dictionary().variables[static_cast<std::size_t>(Position(name))];
    }
    int Position(const std::string& name) const { return file.dictionary().Find(name); }

    ProcedureServices Services() {
        return ProcedureServices{ui, context, selection, file, preferences, sink};
    }

    // The lines of the page a run made, or of its first page.
    const std::vector<std::string>& PageLines(std::size_t page = 0) const {
        return sink.pages.at(page).lines;
    }

    TemporaryFolder folder;
    RecordingUserInterface ui;
    VariableSelection selection;
    ListedViewKeeper keeper;
    DataFile file{DataFileServices{ui, {}, &selection, &keeper}};
    AnalysisContext context;
    Preferences preferences;
    PageSink sink;
};

}  // namespace vorlant::testing
