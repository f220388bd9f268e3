#pragma once

#include "core/model/ZAVFlowType.h"
#include "platform/foundation/NSObject.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Two-level data of a collapsible table: groups of rows, each with a key and an open flag, and
// the flattened list a table shows: each group's header (its index), followed by its rows when
// the group is open. Groups start closed.
//
//     SUTableTreeDataWrap wrap;
//     wrap.setHideNoData(true);
//     wrap.addDatas(bank->gnllList(), ZAVFlowType::gnll());
//     wrap.setDatasAtIndex(0, true);
//     auto entry = wrap.objectAtIndex(1); // the first row of group 0
class SUTableTreeDataWrap : public NSObject {
public:
    using Row = std::shared_ptr<NSObject>;
    using Rows = std::vector<Row>;
    // A group header (the group's index) or a row.
    using Entry = std::variant<long, Row>;

    // Adds a group with its type key; with `hideNoData` an empty group is left out.
    template <class T>
    void addDatas(const std::vector<std::shared_ptr<T>>& rows, std::shared_ptr<ZAVFlowType> type)
    {
        if (hideNoData_ && rows.empty())
            return;
        addedTypes_.push_back(std::move(type));
        addGroup(Rows(rows.begin(), rows.end()));
    }
    // Adds a group with its name; with `hideNoData` an empty group is left out.
    template <class T>
    void addDatas(const std::vector<std::shared_ptr<T>>& rows, std::string name)
    {
        if (hideNoData_ && rows.empty())
            return;
        addedNames_.push_back(std::move(name));
        addGroup(Rows(rows.begin(), rows.end()));
    }

    const std::vector<std::shared_ptr<ZAVFlowType>>& types() const { return addedTypes_; }
    const std::vector<std::string>& names() const { return addedNames_; }

    // NO for an index outside the groups.
    bool datasAtIndexIsOpened(long index) const;
    // Opens or closes a group; an index outside the groups is ignored.
    void setDatasAtIndex(long index, bool isOpen);
    // The entry of the flattened list; none outside it.
    std::optional<Entry> objectAtIndex(long index) const;
    long count() const { return static_cast<long>(realDatas_.size()); }
    void resetArrayList();

    bool hideNoData() const { return hideNoData_; }
    void setHideNoData(bool hideNoData) { hideNoData_ = hideNoData; }
    const std::vector<Rows>& arrayDatas() const { return arrayDatas_; }
    const std::map<long, Rows>& openedDatas() const { return openedDatas_; }

private:
    void addGroup(Rows rows);

    std::vector<Entry> realDatas_;
    std::vector<std::shared_ptr<ZAVFlowType>> addedTypes_;
    std::vector<std::string> addedNames_;
    bool hideNoData_ = false;
    std::vector<Rows> arrayDatas_;
    std::map<long, Rows> openedDatas_;
};
