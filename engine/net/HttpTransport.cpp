// Built into libmirelo-http.so only (see HttpTransport.h); the engine loads it on demand.
#include "engine/net/HttpTransport.h"

#include <httplib.h>

// extern "C" keeps the name unmangled and the visibility attribute exports it, so dlsym can find
// it by MIRELO_HTTP_TRANSPORT_SYMBOL. The caller casts the address to HttpTransportFunction
// unchecked, so name and signature must change together with the header.
extern "C" __attribute__((visibility("default"))) void MireloHttpTransportGet(const Engine::HttpTransportRequest& in,
                                                                               Engine::HttpTransportReply& out) {
    using Engine::HttpError;
    auto fail = [&](HttpError error, std::string detail) {
        out.error = error;
        out.detail = std::move(detail);
    };
    httplib::Client client(in.origin);
    if (!client.is_valid()) return fail(HttpError::InvalidUrl, "unusable address");
    client.set_connection_timeout(in.timeout);
    client.set_read_timeout(in.timeout);
    client.set_write_timeout(in.timeout);
    client.set_keep_alive(false);
    client.enable_server_certificate_verification(true);
    httplib::Headers request;
    for (const auto& [name, value] : in.headers) request.emplace(name, value);

    const auto started = std::chrono::steady_clock::now();
    std::string capped;
    bool tooLarge = false;
    // With a cap, the body arrives in pieces and returning false stops the transfer. For a cap of
    // 10, pieces of 6 and 4 bytes fit; one more byte sets tooLarge.
    httplib::Result result =
        in.maxBodyBytes == 0 ? client.Get(in.target, request)
                             : client.Get(in.target, request, [&](const char* data, size_t length) {
                                   if (capped.size() + length > in.maxBodyBytes) {
                                       tooLarge = true;
                                       return false;
                                   }
                                   capped.append(data, length);
                                   return true;
                               });
    const auto elapsed = std::chrono::steady_clock::now() - started;
    // Tested before result, because a stopped transfer also counts as failed there and would be
    // reported as Transfer.
    if (tooLarge)
        return fail(HttpError::TooLarge, "the reply is larger than " + std::to_string(in.maxBodyBytes) + " bytes");
    if (!result) {
        // For a time-out of 1000 ms, a read error after 900 ms or more counts as Timeout, and one
        // after 200 ms as Transfer.
        const httplib::Error error = result.error();
        // httplib reports a read that ran out of time as a plain read error; the clock tells them apart.
        const bool outOfTime = error == httplib::Error::ConnectionTimeout ||
                               ((error == httplib::Error::Read || error == httplib::Error::Connection) &&
                                elapsed >= in.timeout * 9 / 10);
        if (outOfTime) return fail(HttpError::Timeout, "no reply within " + std::to_string(in.timeout.count()) + " ms");
        if (error == httplib::Error::Connection) return fail(HttpError::ConnectionFailed, "cannot connect to " + in.origin);
        return fail(HttpError::Transfer, httplib::to_string(error));
    }
    out.status = result->status;
    // With a receiver the pieces went into capped, not into result->body.
    out.body = in.maxBodyBytes == 0 ? result->body : std::move(capped);
    if (out.status < 200 || out.status > 299) fail(HttpError::Status, "status " + std::to_string(out.status));
}
