/*
 * Declares the store for converted recording bytes and the delegate it reports failures to. The
 * recording service calls resetHandler, then setDumpFilePath, then onGetData for each piece and
 * onFinishGetData at the end.
 */
#pragma once

#include "platform/foundation/NSError.h"

#include <memory>
#include <optional>
#include <string>

class SURecordedDataHandlerDelegate {
public:
    virtual ~SURecordedDataHandlerDelegate() = default;
    virtual void didGetDataHandlerException(const NSError& error) = 0;
};

// Stores the converted bytes of a recording.
class SURecordedDataHandlerProtocol {
public:
    virtual ~SURecordedDataHandlerProtocol() = default;
    virtual void setDelegate(std::weak_ptr<SURecordedDataHandlerDelegate> delegate) = 0;
    virtual void setDumpFilePath(const std::optional<std::string>& path) = 0;
    virtual void resetHandler() = 0;
    virtual void onGetData(const std::string& data) = 0;
    virtual void onFinishGetData() = 0;
};
