#pragma once
// Failures of the window's own files, with messages that name the file.

#include <stdexcept>

class EFileCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
