#pragma once

namespace kovaline {

// The statuses the stand-in service answers with.
struct ServiceStatus {
    static constexpr int kDone = 0;
    static constexpr int kOk = 200;
    static constexpr int kFailed = 201;
    static constexpr int kWrongPassword = 204;
    static constexpr int kWrongCode = 205;
    static constexpr int kSessionInvalid = 206;
    static constexpr int kAlreadyRegistered = 207;
    static constexpr int kNotRegistered = 209;
    static constexpr int kUserLocked = 211;
    static constexpr int kWrongSendList = 212;
    static constexpr int kInsufficientBalance = 214;
    static constexpr int kAlreadyGrabbed = 217;
    static constexpr int kToOneself = 218;
    static constexpr int kTokenCheckFailed = 220;
    static constexpr int kNoFriendList = 221;
    static constexpr int kZeroAmount = 226;
    static constexpr int kNothingToGrab = 227;
    static constexpr int kPacketExpired = 228;
    static constexpr int kNotAllowedToRegister = 229;
    static constexpr int kSamePasswords = 230;
};

}
