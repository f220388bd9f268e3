#pragma once

#include "platform/foundation/NSObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One of the seven flow types of mobile data. The seven are shared objects made once, so that
// every record and screen points at the same ones; a server name turns into its shared type.
//
//     auto type = ZAVFlowType::getLLTypeByName("GNLL"); // ZAVFlowType::gnll()
class ZAVFlowType : public NSObject {
public:
    static std::shared_ptr<ZAVFlowType> bdll();
    static std::shared_ptr<ZAVFlowType> gnll();
    static std::shared_ptr<ZAVFlowType> gjll();
    static std::shared_ptr<ZAVFlowType> gnhmll();
    static std::shared_ptr<ZAVFlowType> dx();
    static std::shared_ptr<ZAVFlowType> yy();
    static std::shared_ptr<ZAVFlowType> bdhmll();
    // The seven shared types, codes 0 to 6 in order.
    static const std::vector<std::shared_ptr<ZAVFlowType>>& allFlowTypes();

    // The shared type whose server name equals `name` without regard to case; nullptr for
    // any other text, the empty one included. A missing name gives `bdll`.
    static std::shared_ptr<ZAVFlowType> getLLTypeByName(const std::optional<std::string>& name);

    // The position among `allFlowTypes` of the shared type equal to `type`; none for nullptr or
    // a type equal to none of them. Per-type totals are kept in this order.
    static std::optional<std::size_t> indexInAllFlowTypes(const std::shared_ptr<ZAVFlowType>& type);

    static std::shared_ptr<ZAVFlowType> ZAVFlowTypeWithType(int32_t type, std::string name, std::string title);
    ZAVFlowType(int32_t type, std::string name, std::string title);

    int64_t type() const { return type_; }
    // The server name, sent in requests as "flow_type" or "type".
    const std::string& name() const { return name_; }
    const std::string& title() const { return title_; }

    // Flow types are equal when their codes are; an object of another class never is.
    bool isEqual(const NSObject* other) const;
    bool operator==(const ZAVFlowType& other) const { return type_ == other.type_; }
    std::string description() const { return title_; }

private:
    int64_t type_ = 0;
    std::string name_;
    std::string title_;
};
