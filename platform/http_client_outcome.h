#pragma once
// What one transfer came to, and the error that it raises for it.

#include <curl/curl.h>

#include <exception>
#include <string>

#include "platform/http_client_wait.h"

class THttpClient;

struct TTransferOutcome {
    // Raised by the caller's stream, a work event or a body's bound.
    std::exception_ptr failure;
    bool headerLineTooLong = false;
    long refusedStatus = 0;  // error status seen when the body began
    TWaitEnd waitEnd = TWaitEnd::Ended;
    CURLcode result = CURLE_OK;  // the library's, once the transfer ended
    std::string errorText;       // the library's detail of that result
    long responseCode = 0;
    std::string statusLine;      // of the last response
};

// 200..299: the statuses whose body is the answer.
inline bool IsSuccessStatus(long code) { return code >= 200 && code <= 299; }

// Throws what the outcome calls for, the first of: the failure raised on
// the way, an over-long header line, an error status that stopped the
// body, the time-out, the speed floor, the library's error, an error status
// of the final response. Returns for a success.
void RaiseForOutcome(const TTransferOutcome& outcome, const THttpClient& settings);
