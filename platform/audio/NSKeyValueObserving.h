#pragma once

#include <any>
#include <string>

// The values a key-value change notification carries: an empty value stands for nil. The
// types are those of the observed property (float rate, int status, CMTime, a vector of
// CMTimeRange, bool flags, shared pointers to objects).
struct NSKeyValueChange {
    std::any newValue;
    std::any oldValue;
};

// Receives the changes of the key paths it registered for, on the thread that made them,
// with the context it registered with. The object that notifies does not own its observers:
// they remove themselves before they go away.
class NSKeyValueObserver {
public:
    virtual ~NSKeyValueObserver() = default;
    virtual void observeValueForKeyPath(const std::string& keyPath, const void* object,
        const NSKeyValueChange& change, void* context) = 0;
};
