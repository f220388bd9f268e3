#pragma once

// Writes an exception that nothing caught, and the call stack, to the log before the process ends.
class SUExceptionHandler {
public:
    // Installs the handler for the whole process.
    static void registerExceptionHandler();
};
