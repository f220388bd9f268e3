#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One action of the home screen's carousel: its number, name, icon image name (the centred item
// shows the image "<icon>_hi") and the description shown while it is centred.
class HomeAction {
public:
    static std::shared_ptr<HomeAction> getHomeAction(int32_t index, std::string name, std::string desc, std::string icon)
    {
        auto action = std::make_shared<HomeAction>();
        action->index_ = index;
        action->name_ = std::move(name);
        action->desc_ = std::move(desc);
        action->icon_ = std::move(icon);
        return action;
    }

    int32_t index() const { return index_; }
    const std::string& name() const { return name_; }
    const std::string& desc() const { return desc_; }
    const std::string& icon() const { return icon_; }

private:
    int32_t index_ = 0;
    std::string name_;
    std::string desc_;
    std::string icon_;
};
