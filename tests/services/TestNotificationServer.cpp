/*
 * Runs a notification service on a given bus from a thread of its own. The constructor starts
 * serve() and blocks until it has reported how the start went. From then on GLib hands incoming
 * calls to onMethod in that thread, which records a Notify, replies with its id and lets answer()
 * act as the player. The destructor stops the main loop and joins the thread. The mutex guards the
 * recorded calls; the connection and loop pointers are set before started_, so the waiting
 * constructor sees them complete.
 */
#include "TestNotificationServer.h"

#include <gio/gio.h>

namespace mk::test {
namespace {

// GDBus checks the arguments of incoming calls against this description before onMethod runs. The
// types here must therefore stay in step with the format strings used there.
const char* const kInterface = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

// Every branch has to answer the invocation exactly once: the return functions take ownership of
// it, and a caller left without a reply would wait until its own timeout.
void onMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
              GVariant* params, GDBusMethodInvocation* invocation, gpointer user) {
    auto* server = static_cast<TestNotificationServer*>(user);
    const std::string m = method;
    if (m == "GetCapabilities") {
        const gchar* caps[] = {"actions", "body", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (m == "GetServerInformation") {
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(ssss)", "test", "marksman", "1", "1.2"));
    } else if (m == "CloseNotification") {
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (m == "Notify") {
        TestNotificationServer::Call call;
        const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        const gchar** actions = nullptr;
        GVariant* hints = nullptr;
        gint32 timeout = 0;
        // "&s" lends pointers into params, so those strings are copied into call and not freed.
        // "^a&s" allocates the array but not its strings, hence a plain g_free, and "@a{sv}" hands
        // over a reference that must be released.
        g_variant_get(params, "(&su&s&s&s^a&s@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                      &hints, &timeout);
        call.app = app;
        call.icon = icon;
        call.summary = summary;
        call.body = body;
        for (const gchar** a = actions; a && *a; ++a) call.actions.emplace_back(*a);
        call.timeout = timeout;
        g_free(actions);
        g_variant_unref(hints);
        const std::uint32_t id = server->record(call);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        // after the reply, which tells the sender the id its signals carry
        server->answer(id);
    } else {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                   method);
    }
}

const GDBusInterfaceVTable kVTable = {onMethod, nullptr, nullptr, {}};

} // namespace

TestNotificationServer::TestNotificationServer(const std::string& busAddress, Player player)
    : player_(player) {
    thread_ = std::thread([this, busAddress] { serve(busAddress); });
    // The wait is for started_ and not ready_, so the constructor also returns when the bus cannot
    // be reached. The predicate covers a thread that finishes its start before the wait begins.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
}

TestNotificationServer::~TestNotificationServer() {
    // Without a connection there is no loop: serve() runs to its end by itself and only the join
    // is left.
    if (loop_) {
        // quit from the server's own context, so the loop is surely running when asked
        g_main_context_invoke(
            context_,
            [](gpointer loop) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(loop));
                return G_SOURCE_REMOVE;
            },
            loop_);
    }
    if (thread_.joinable()) thread_.join();
}

void TestNotificationServer::serve(std::string address) {
    // GDBus delivers calls in the context that is the thread's default when the object is
    // registered, so this one is pushed first and the loop later runs on it.
    context_ = g_main_context_new();
    g_main_context_push_thread_default(context_);
    GError* error = nullptr;
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    bool owned = false;
    if (connection_) {
        // The object is registered before the name is requested, so a client that sees the name
        // also finds the object behind it.
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
        g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", node->interfaces[0],
                                          &kVTable, this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        GVariant* reply = g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u /* do not queue */),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (reply) {
            guint32 result = 0;
            g_variant_get(reply, "(u)", &result);
            // 1 means this connection is now the primary owner. With another result the loop still
            // runs, but ready() stays false.
            owned = result == 1;
            g_variant_unref(reply);
        }
        loop_ = g_main_loop_new(context_, FALSE);
    }
    if (error) g_error_free(error);
    {
        // Both flags change under the lock, so the constructor wakes to a ready_ that is already
        // final.
        std::lock_guard lock(mutex_);
        ready_ = owned;
        started_ = true;
    }
    changed_.notify_all();
    if (loop_) {
        g_main_loop_run(loop_);
        g_main_loop_unref(loop_);
    }
    if (connection_) {
        // Emitted signals are only queued; the flush sends them before the connection closes.
        g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
}

std::uint32_t TestNotificationServer::record(Call call) {
    std::uint32_t id = 0;
    {
        std::lock_guard lock(mutex_);
        // Ids count from 1, as 0 is not a valid notification id: the first call finds an empty
        // list and gets 0 + 1. A call that asks to replace an earlier notification gets a new id
        // too.
        id = static_cast<std::uint32_t>(calls_.size() + 1);
        call.id = id;
        calls_.push_back(call);
    }
    changed_.notify_all();
    return id;
}

// Runs in the bus thread. Player::Waits matches neither branch, so the notification stays until
// the test itself calls invokeAction() or closeNotification().
void TestNotificationServer::answer(std::uint32_t id) {
    if (player_ == Player::Plays)
        invokeAction(id, "play");
    else if (player_ == Player::Closes)
        closeNotification(id);
}

std::vector<TestNotificationServer::Call> TestNotificationServer::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void TestNotificationServer::invokeAction(std::uint32_t id, const std::string& key) {
    // The null destination broadcasts the signal to every subscriber on the bus.
    g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", id, key.c_str()), nullptr);
    closeNotification(id);
}

void TestNotificationServer::closeNotification(std::uint32_t id) {
    g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "NotificationClosed",
                                  g_variant_new("(uu)", id, 2u), nullptr);
}

} // namespace mk::test
