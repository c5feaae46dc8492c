/*
 * Turns the record of one transfer into a single exception, or returns for a success. Specific
 * causes are tested before libcurl's result, because a callback that stops the transfer makes
 * libcurl report a mere write error, which would hide the real reason.
 */
#include "platform/http_client_outcome.h"

#include "platform/http_client.h"

void RaiseForOutcome(const TTransferOutcome& outcome, const THttpClient& settings)
{
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    if (outcome.headerLineTooLong)
        throw EHttpError("Response header line longer than " + std::to_string(settings.MaxLineLength) + " characters");
    if (outcome.refusedStatus != 0)
        throw EHttpProtocolError(static_cast<int>(outcome.refusedStatus), outcome.statusLine);
    // A wait that gave up leaves result at CURLE_OK, so it must be caught before the checks below.
    if (outcome.waitEnd == TWaitEnd::TimedOut)
        throw EHttpError("Read timed out.");
    if (outcome.waitEnd == TWaitEnd::TooSlow)
        throw EHttpError("Transfer too slow: fewer than " + std::to_string(settings.LowSpeedBytes) + " bytes in " +
                         std::to_string(settings.ReadTimeout) + " ms.");
    if (outcome.result != CURLE_OK) {
        std::string message = curl_easy_strerror(outcome.result);
        if (!outcome.errorText.empty())
            message += ": " + outcome.errorText;
        throw EHttpError(message);
    }
    const long code = outcome.responseCode;
    // Catches an error status that came without a body, such as an empty 404.
    if (!IsSuccessStatus(code))
        throw EHttpProtocolError(static_cast<int>(code),
                                 outcome.statusLine.empty() ? "HTTP error " + std::to_string(code) : outcome.statusLine);
}
