/*
 * Builds a plain-text mail and delivers it through libcurl. Compose makes the complete message in
 * memory, then Send sets up a transfer in which libcurl pulls that text piece by piece through
 * ReadMessage, with a Reader keeping the position. Send blocks until the transfer ends and reports
 * failure as text, not as an exception.
 */
#include "server/api/src/MailTransport.h"

#include <cstring>

#include <curl/curl.h>

namespace Quillmoor::Lanefall::Api {

namespace {
// Holds a reference, so the message must outlive the transfer; in Send both are locals of the same
// call.
struct Reader {
    const std::string& text;
    std::size_t at = 0;
};

// Called by libcurl until it returns 0, which marks the end of the message. With a 16000-byte
// buffer, a 20000-byte text goes out as 16000, 4000 and then 0.
std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& reader = *static_cast<Reader*>(user);
    const std::size_t n = std::min(size * count, reader.text.size() - reader.at);
    std::memcpy(buffer, reader.text.data() + reader.at, n);
    reader.at += n;
    return n;
}

// The address inside "Name <address>", or the whole text.
std::string Address(const std::string& text) {
    // Without a '<' the second search starts at npos and finds nothing either, so the whole text
    // is returned.
    const auto open = text.find('<');
    const auto close = text.find('>', open);
    return open == std::string::npos || close == std::string::npos ? text : text.substr(open + 1, close - open - 1);
}

// Header values come from server.json and the database; a line break would start a header of its own.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}
}  // namespace

std::string MailTransport::Compose(const std::string& recipient, const std::string& subject,
                                   const std::string& body) const {
    std::string message = "From: " + OneLine(settings_.from) + "\r\nTo: <" + OneLine(recipient) + ">\r\nSubject: " +
                          OneLine(subject) + "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
    // Dropping each CR and writing CRLF for each LF gives "a\nb" and "a\r\nb" the same result,
    // with no doubled CR.
    for (char c : body) {
        if (c == '\n') message += "\r\n";
        else if (c != '\r') message += c;
    }
    return message + "\r\n";
}

std::string MailTransport::Send(const std::string& recipient, const std::string& subject, const std::string& body) const {
    CURL* curl = curl_easy_init();
    if (!curl) return "libcurl did not start";
    const std::string message = Compose(recipient, subject, body);
    Reader reader{message};
    // The SMTP envelope takes the bare address, while the From header keeps the display name.
    const std::string from = "<" + Address(settings_.from) + ">";
    const std::string to = "<" + recipient + ">";
    curl_slist* recipients = curl_slist_append(nullptr, to.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, settings_.url.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
    // Makes libcurl send a mail; without it, it would issue a plain SMTP command and not ask
    // ReadMessage for data.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(settings_.timeoutSeconds));
    // Keeps libcurl from using signals for timeouts, which would be a problem in a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!settings_.username.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.username.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings_.password.c_str());
    }
    const CURLcode result = curl_easy_perform(curl);
    // libcurl does not copy the recipient list, so it can be freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result == CURLE_OK ? std::string() : curl_easy_strerror(result);
}

}  // namespace Quillmoor::Lanefall::Api
