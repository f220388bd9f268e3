#pragma once

class NSCoder;

// An object that keyed archiving can write and restore. A class that adopts it registers with
// NSKeyedUnarchiver, which makes a new instance and hands it the decoder.
class NSCoding {
public:
    virtual ~NSCoding() = default;

    virtual void encodeWithCoder(NSCoder& coder) const = 0;
    virtual void initWithCoder(const NSCoder& coder) = 0;
};
