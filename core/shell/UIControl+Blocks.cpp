/*
 * Lets a control run blocks for its events. The first block added gives the control a derived
 * class named after its own class plus a suffix, shared by every control of that class. Each block
 * is stored in that class under a fresh unique selector, and an HCSBlockAction carrying the
 * selector becomes a target of the control. The target's handler finds the selector in the class
 * through a weak reference and runs the block. Removed operations are replaced by empty blocks,
 * and removing the last action makes the control run as its own class again.
 */
#include "core/shell/UIControl+Blocks.h"

#include "core/shell/NSObject+Blocks_Private.h"
#include "platform/foundation/NSUUID.h"
#include "platform/foundation/SharedInstances.h"

#include <map>

namespace {

constexpr const char* kClassSuffix = "UIControlBlocks";

// A class derived at run time from a control's class: the operations added for blocks, by name.
struct BlockClass {
    std::string name;
    std::map<std::string, Blocks::Block> operations;
};

// Every derived class, made once per control class and reused.
struct BlockClasses {
    std::map<std::string, std::shared_ptr<BlockClass>> byName;
};

std::shared_ptr<BlockClass> blockClassNamed(const std::string& name)
{
    auto& classes = kovaline::sharedInstance<BlockClasses>()->byName;
    // The first lookup of a name inserts an empty pointer, filled just below, so each name gets
    // exactly one class.
    auto& found = classes[name];
    if (!found)
        found = std::make_shared<BlockClass>(BlockClass { name, {} });
    return found;
}

// What a control keeps for its blocks: the class it runs as (none: its own) and its actions.
// When the control goes, its operations are emptied so their blocks go too.
struct ControlBlocks {
    std::shared_ptr<BlockClass> blockClass;
    std::vector<std::shared_ptr<HCSBlockAction>> actions;

    // Entries are overwritten with do-nothing blocks rather than erased, which releases whatever
    // the old blocks captured.
    ~ControlBlocks()
    {
        if (!blockClass)
            return;
        for (const auto& action : actions)
            blockClass->operations[action->selector()] = [](UIControl&, const UIEvent*) { };
    }
};

// Only this variable's address serves as the association key; its value is never read.
const char kActionsArrayKey = 0;

std::shared_ptr<ControlBlocks> blocksOf(const NSObject& object)
{
    return object.associated<ControlBlocks>(&kActionsArrayKey);
}

ControlBlocks& blocksOf(UIControl& control)
{
    // The const overload only looks; this one also creates and attaches the record on first use.
    auto blocks = blocksOf(static_cast<const NSObject&>(control));
    if (!blocks) {
        blocks = std::make_shared<ControlBlocks>();
        control.setAssociatedObject(&kActionsArrayKey, blocks);
    }
    return *blocks;
}

}

namespace Blocks_Private {

bool Blocks_supportsBlocks(const NSObject& object)
{
    auto blocks = blocksOf(object);
    // True from the first added action until the last one is removed.
    return blocks && blocks->blockClass;
}

}

namespace Blocks {

std::vector<std::shared_ptr<HCSBlockAction>>& actionsArray(UIControl& control)
{
    return blocksOf(control).actions;
}

std::string runtimeClassName(const UIControl& control)
{
    auto blocks = blocksOf(static_cast<const NSObject&>(control));
    // E.g. a control of class "UIButton" with blocks reports "UIButton_UIControlBlocks".
    return blocks && blocks->blockClass ? blocks->blockClass->name : control.className();
}

std::shared_ptr<HCSBlockAction> addActionForControlEvents(UIControl& control, unsigned controlEvents, Block block)
{
    auto& blocks = blocksOf(control);
    if (!blocks.blockClass)
        blocks.blockClass = blockClassNamed(control.className() + "_" + kClassSuffix);
    // The form is "UIControlBlocks_action_<UUID>:forEvent:"; the UUID keeps two blocks on the same
    // class from sharing a name.
    const std::string selector = std::string(kClassSuffix) + "_action_" + NSUUID::UUIDString() + ":forEvent:";
    auto blockClass = blocks.blockClass;
    // An existing name leaves the old operation in place, discards the new block and returns nil.
    if (!blockClass->operations.emplace(selector, std::move(block)).second)
        return nullptr;
    auto action = HCSBlockAction::actionWithSelector(selector, controlEvents);
    std::weak_ptr<BlockClass> weakClass = blockClass;
    control.addTarget(action,
        UIControl::EventAction([weakClass, selector](NSObject&, UIControl& sender, const UIEvent* event) {
            auto owner = weakClass.lock();
            if (!owner)
                return;
            auto found = owner->operations.find(selector);
            if (found == owner->operations.end())
                return;
            // A copy is run so that a block removing its own action, which overwrites this entry,
            // does not destroy the function while it executes.
            auto operation = found->second;
            operation(sender, event);
        }),
        controlEvents);
    blocks.actions.push_back(action);
    return action;
}

void removeAction(UIControl& control, const std::shared_ptr<HCSBlockAction>& action)
{
    if (!action)
        return;
    auto& blocks = blocksOf(control);
    // The target is detached first, so the events no longer reach the emptied operation.
    control.removeTarget(action.get(), action->controlEvents());
    if (blocks.blockClass)
        blocks.blockClass->operations[action->selector()] = [](UIControl&, const UIEvent*) { };
    std::erase(blocks.actions, action);
    // The shared class stays in BlockClasses; only this control stops running as it.
    if (blocks.actions.empty())
        blocks.blockClass.reset();
}

void removeAllActions(UIControl& control)
{
    // Iterates over a copy because removeAction erases from the control's own array.
    for (const auto& action : std::vector(actionsArray(control)))
        removeAction(control, action);
}

}
