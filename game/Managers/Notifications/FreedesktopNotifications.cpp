/*
 * Turns notification requests into D-Bus method calls and their replies into callbacks. Connect
 * has to succeed before anything can be sent; Call then parks each awaited reply in _pending with
 * a deadline, and Pump collects the completed or expired ones and runs their callbacks.
 * CheckService also records whether the service reads the body as markup, which Text consults when
 * Notify builds a message. Losing or changing the bus goes through Disconnect, which fails
 * outstanding calls with a null reply, while destruction drops them unanswered.
 */
#include "game/Managers/Notifications/FreedesktopNotifications.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The service decides how long a notification stays.
constexpr dbus_int32_t kServerDefaultTimeout = -1;

// The caller owns the message, which is null when memory runs out. Call takes that reference over;
// Close releases it itself.
DBusMessage* MethodCall(const char* method) { return dbus_message_new_method_call(kService, kPath, kInterface, method); }

bool IsSocket(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The reply's first argument has to be an array. Past its last item the type is DBUS_TYPE_INVALID,
// so an empty array falls straight through to false.
bool Contains(DBusMessage* reply, const char* capability) {
    DBusMessageIter args, items;
    if (!dbus_message_iter_init(reply, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY) return false;
    dbus_message_iter_recurse(&args, &items);
    for (; dbus_message_iter_get_arg_type(&items) == DBUS_TYPE_STRING; dbus_message_iter_next(&items)) {
        const char* item = nullptr;
        dbus_message_iter_get_basic(&items, &item);
        if (item && std::string(item) == capability) return true;
    }
    return false;
}
}  // namespace

// Unlike Disconnect, this runs no callbacks, so no answer reaches an owner that is itself being
// torn down.
FreedesktopNotifications::~FreedesktopNotifications() {
    for (Pending& pending : _pending) {
        dbus_pending_call_cancel(pending.call);
        dbus_pending_call_unref(pending.call);
    }
    _pending.clear();
    if (_connection) {
        // libdbus wants a private connection closed before its last reference is dropped.
        dbus_connection_close(_connection);
        dbus_connection_unref(_connection);
    }
}

// An explicit address passes through unchecked. For "session" the environment's address wins;
// failing that, XDG_RUNTIME_DIR=/run/user/1000 with a socket called bus in it gives
// unix:path=/run/user/1000/bus.
std::string FreedesktopNotifications::ResolveAddress(const std::string& address) {
    if (address.empty() || address == "none") return {};
    if (address != "session") return address;
    if (const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS"); session && *session) return session;
    // Where systemd's user session keeps the bus when nothing names it.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    const std::string socket = std::string(runtime) + "/bus";
    if (!IsSocket(socket)) return {};
    // D-Bus addresses reserve some characters, so a space in the path becomes %20. The result is
    // libdbus memory and has to go back through dbus_free.
    char* escaped = dbus_address_escape_value(socket.c_str());
    if (!escaped) return {};
    std::string found = std::string("unix:path=") + escaped;
    dbus_free(escaped);
    return found;
}

bool FreedesktopNotifications::Connected() const { return _connection && dbus_connection_get_is_connected(_connection); }

// Cheap to repeat while the resolved address stays the same. Otherwise the old connection goes
// first, even when the new address turns out empty or unreachable.
bool FreedesktopNotifications::Connect(const std::string& wanted) {
    const std::string address = ResolveAddress(wanted);
    if (Connected() && address == _address) return true;
    Disconnect();
    if (address.empty()) return false;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    // Opening only sets up the transport; the bus routes no calls for a connection that has not
    // registered.
    if (connection && !dbus_bus_register(connection, &error)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        connection = nullptr;
    }
    if (!connection) {
        if (_warned != address) engine::Log::Warning("notifications: no bus at " + address + ": " + (error.message ? error.message : "?"));
        _warned = address;
        dbus_error_free(&error);
        return false;
    }
    // Keeps libdbus from ending the whole process when the bus goes away; Pump notices the loss
    // instead.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    _connection = connection;
    _address = address;
    return true;
}

// The calls are moved out and the state is reset before any callback runs, so an answer sees
// Connected() as false and cannot alter the list being walked.
void FreedesktopNotifications::Disconnect() {
    std::vector<Pending> failed = std::move(_pending);
    _pending.clear();
    if (_connection) {
        dbus_connection_close(_connection);
        dbus_connection_unref(_connection);
        _connection = nullptr;
    }
    _address.clear();
    _bodyMarkup = false;
    for (Pending& pending : failed) {
        dbus_pending_call_cancel(pending.call);
        dbus_pending_call_unref(pending.call);
        if (pending.done) pending.done(nullptr);
    }
}

// Takes over `message` on every path, null included. On false, `done` is dropped without being
// run, so the caller has to give the failure answer itself.
bool FreedesktopNotifications::Call(DBusMessage* message, std::function<void(DBusMessage* reply)> done) {
    DBusPendingCall* call = nullptr;
    // libdbus can report success yet leave `call` null on a closed connection, hence the last
    // test. Its own timeout is off because Pump enforces the deadline.
    const bool sent = message && Connected() &&
                      dbus_connection_send_with_reply(_connection, message, &call, DBUS_TIMEOUT_INFINITE) && call;
    if (message) dbus_message_unref(message);
    if (!sent) return false;
    _pending.push_back({call, std::chrono::steady_clock::now() + kReplyPatience, std::move(done)});
    dbus_connection_flush(_connection);
    return true;
}

void FreedesktopNotifications::CheckService(std::function<void(bool reachable)> answer) {
    // The capabilities are the cheapest question every service answers, and tell whether the
    // body is read as markup.
    const bool sent = Call(MethodCall("GetCapabilities"), [this, answer](DBusMessage* reply) {
        // A missing service usually shows up as an error message rather than a null reply, so the
        // type has to be checked too.
        const bool reachable = reply && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
        if (reachable) _bodyMarkup = Contains(reply, "body-markup");
        if (answer) answer(reachable);
    });
    if (!sent && answer) answer(false);
}

// Invalid UTF-8 becomes "?" as a whole, since libdbus does not accept it in a string argument.
// Escaping reads the original text once, so an ampersand it adds is not escaped again: "R&D" gives
// "R&amp;D".
std::string FreedesktopNotifications::Text(const std::string& text) const {
    if (!dbus_validate_utf8(text.c_str(), nullptr)) return "?";
    if (!_bodyMarkup) return text;
    std::string escaped;
    for (char c : text) {
        if (c == '&') escaped += "&amp;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else escaped += c;
    }
    return escaped;
}

void FreedesktopNotifications::Notify(const std::string& title, const std::string& body, std::uint32_t replaces,
                                      std::function<void(std::uint32_t id)> shown) {
    DBusMessage* message = MethodCall("Notify");
    bool built = message != nullptr;
    if (built) {
        // The summary is never read as markup; only the body is.
        const std::string summary = dbus_validate_utf8(title.c_str(), nullptr) ? title : "?";
        const std::string text = Text(body);
        // The append calls take the address of a value, so each argument needs a variable of its
        // own.
        const char* appName = kAppName;
        const char* icon = "";
        const char* summaryText = summary.c_str();
        const char* bodyText = text.c_str();
        const dbus_uint32_t replacesId = replaces;
        const dbus_int32_t timeout = kServerDefaultTimeout;
        DBusMessageIter args, actions, hints;
        dbus_message_iter_init_append(message, &args);
        // The order has to match the method's signature, susssasa{sv}i; the empty actions and
        // hints arrays are part of it. A failed append ends the chain, and the half-built message
        // is released unsent.
        built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
                dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
                dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
                dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText) &&
                dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
                dbus_message_iter_close_container(&args, &actions) &&
                dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
                dbus_message_iter_close_container(&args, &hints) &&
                dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    }
    if (!built) {
        if (message) dbus_message_unref(message);
        if (shown) shown(0);
        return;
    }
    const bool sent = Call(message, [shown](DBusMessage* reply) {
        dbus_uint32_t id = 0;
        if (reply && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN)
            dbus_message_get_args(reply, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        if (shown) shown(id);
    });
    if (!sent && shown) shown(0);
}

// Ignoring 0 matters to NotificationsManager, whose table can hold a 0 for a notification that was
// never confirmed.
void FreedesktopNotifications::Close(std::uint32_t id) {
    if (!Connected() || id == 0) return;
    DBusMessage* message = MethodCall("CloseNotification");
    if (!message) return;
    const dbus_uint32_t closed = id;
    // Nobody waits for this answer.
    dbus_message_set_no_reply(message, TRUE);
    if (dbus_message_append_args(message, DBUS_TYPE_UINT32, &closed, DBUS_TYPE_INVALID)) {
        dbus_connection_send(_connection, message, nullptr);
        dbus_connection_flush(_connection);
    }
    dbus_message_unref(message);
}

void FreedesktopNotifications::Pump() {
    if (!_connection) return;
    // Replies complete their pending calls while they are dispatched; nothing else is handled.
    if (!dbus_connection_read_write(_connection, 0) || !dbus_connection_get_is_connected(_connection)) {
        engine::Log::Warning("notifications: the bus went away");
        Disconnect();
        return;
    }
    // Each dispatch handles one message, so the loop drains what has been read.
    while (dbus_connection_dispatch(_connection) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    const auto now = std::chrono::steady_clock::now();
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // A call made at 100 s is given up by the first Pump after 110 s.
        if (dbus_pending_call_get_completed(it->call) || now > it->deadline) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // Answers run after the list is settled: they may send new calls.
    for (Pending& pending : due) {
        // A reply that has arrived counts even when its deadline has passed. Stealing it makes it
        // ours, so it is released after the callback, which must not keep the pointer.
        DBusMessage* reply = dbus_pending_call_get_completed(pending.call) ? dbus_pending_call_steal_reply(pending.call) : nullptr;
        if (!reply) dbus_pending_call_cancel(pending.call);
        dbus_pending_call_unref(pending.call);
        if (pending.done) pending.done(reply);
        if (reply) dbus_message_unref(reply);
    }
}

}  // namespace Quillmoor::Lanefall
