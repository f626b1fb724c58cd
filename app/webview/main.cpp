// marksman-webview: the more-games and exit web pages, shown over the game and spoken to over
// a pipe. The game writes one JSON line per call on our standard input; we write one JSON
// line per page message (or link to open, or note for its log) on our standard output.
// Pages load only over http and https; a page reaches the game only through the script
// message handler "marksman", with the three messages of the bridge and a bounded string.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtk/gtk.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include "platform/services/WebViewRules.h"

namespace {

using mk::WebViewRules;
using nlohmann::json;

// One web view with the address the game last had it load. Links followed inside the page don't
// change `loaded`.
struct Page {
    WebKitWebView* view = nullptr;
    std::string loaded; // the address last loaded
};

// The state shared by the callbacks below, which are connected without user data and so reach it
// through the one global. They run on the GTK main loop, one at a time, so nothing here is locked.
struct Helper {
    GtkWidget* window = nullptr;
    GtkWidget* stack = nullptr;
    Page moreGames;
    Page exit;
    std::string pending; // a line read in part
    // Set once a line outgrows WebViewRules::kMaxLine; the rest of it is dropped up to the next
    // newline.
    bool tooLong = false;
};

Helper helper;

// A picture of the first page shown, for the project's screenshots (MK_WEBVIEW_SNAPSHOT=FILE.png).
void snapshotTaken(GObject* view, GAsyncResult* result, gpointer file) {
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
    const char* path = static_cast<const char*>(file);
    // A null surface means the snapshot failed, and `error` is then ours to free.
    if (!surface) {
        std::fprintf(stderr, "marksman-webview: no snapshot: %s\n", error ? error->message : "?");
        if (error) g_error_free(error);
        return;
    }
    const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    std::fprintf(stderr, "marksman-webview: %s %s\n", written ? "wrote" : "could not write", path);
}

// Called both when a load finishes and a second after a page is shown, since either may come last.
// It does nothing until the window is visible and the view is idle, and it acts once per run.
void snapshot(WebKitWebView* view) {
    static bool taken = false;
    const char* file = std::getenv("MK_WEBVIEW_SNAPSHOT");
    if (taken || !file || !*file || !gtk_widget_get_visible(helper.window) ||
        webkit_web_view_is_loading(view))
        return;
    // The other page may finish loading behind the one on show; only the visible one is pictured.
    if (GTK_WIDGET(view) != gtk_stack_get_visible_child(GTK_STACK(helper.stack))) return;
    // Set before the asynchronous call, so a second trigger can't start another snapshot while
    // this one is under way.
    taken = true;
    webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                 snapshotTaken, const_cast<char*>(file));
}

void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
    if (event == WEBKIT_LOAD_FINISHED) snapshot(view);
}

// A page preloaded before it was shown has nothing left to load: its picture is taken once drawn.
gboolean snapshotShown(gpointer) {
    snapshot(WEBKIT_WEB_VIEW(gtk_stack_get_visible_child(GTK_STACK(helper.stack))));
    return G_SOURCE_REMOVE;
}

// One message must stay one line: dump() without indentation escapes newlines inside strings.
// Bytes that aren't valid UTF-8 are replaced where dump() would otherwise throw, and the flush is
// needed because a pipe is buffered and the game would wait for the line.
void say(const json& line) {
    std::cout << line.dump(-1, ' ', true, json::error_handler_t::replace) << '\n' << std::flush;
}

void note(const std::string& text) {
    say({{"log", text}});
}

void pageMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_object(value)) {
        note("ignored a page message that is not an object");
        return;
    }
    JSCValue* name = jsc_value_object_get_property(value, "message");
    JSCValue* argument = jsc_value_object_get_property(value, "argument");
    std::string nameText;
    std::string argumentText;
    // The argument may be left out, which reads as undefined and is passed on as an empty string;
    // another type, null included, is refused.
    bool ok =
        jsc_value_is_string(name) && (jsc_value_is_undefined(argument) || jsc_value_is_string(argument));
    if (ok) {
        gchar* n = jsc_value_to_string(name);
        nameText = n;
        g_free(n);
        if (jsc_value_is_string(argument)) {
            gchar* a = jsc_value_to_string(argument);
            argumentText = a;
            g_free(a);
        }
    }
    // Both properties came with a reference of their own, so they are released before either way
    // out below.
    g_object_unref(name);
    g_object_unref(argument);
    if (!ok) {
        note("ignored a page message without a string message and argument");
        return;
    }
    if (auto why = WebViewRules::refusal(nameText, argumentText)) {
        note("ignored a page message (" + *why + ")");
        return;
    }
    // These two messages also take the page off the screen, before the game hears of them.
    if (nameText == "unityhideWebView" || nameText == "ExitApp") gtk_widget_hide(helper.window);
    say({{"message", nameText}, {"argument", argumentText}});
}

// Only http and https in the view; a new window for a web address goes to the player's
// browser (through the game), anything else is refused.
gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                      gpointer) {
    // Response decisions are left to WebKit; they are not navigation decisions, so the cast below
    // would be wrong for them.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const std::string uri = webkit_uri_request_get_uri(request);
    const bool web = WebViewRules::isWebAddress(uri);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        if (web)
            say({{"browse", uri}});
        else
            note("refused to open " + uri.substr(0, 200));
        // Ignored in both cases, so no second window ever opens here; TRUE tells WebKit that the
        // decision has been made.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (!web && uri != "about:blank") {
        note("refused to load " + uri.substr(0, 200) + " (not an http or https address)");
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

void pageProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
    note(reason == WEBKIT_WEB_PROCESS_CRASHED ? "the page's process crashed"
                                              : "the page's process ran out of memory");
}

// Needs helper.stack to exist already. The name given here is the one show() uses to bring the
// page forward.
Page makePage(const char* name) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Connected before the handler is registered, so no message can arrive unheard. The detail
    // after "::" must match the registered name.
    g_signal_connect(content, "script-message-received::marksman", G_CALLBACK(pageMessage), nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "marksman");
    Page page;
    page.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
    g_signal_connect(page.view, "decide-policy", G_CALLBACK(decidePolicy), nullptr);
    g_signal_connect(page.view, "web-process-terminated", G_CALLBACK(pageProcessEnded), nullptr);
    g_signal_connect(page.view, "load-changed", G_CALLBACK(loadChanged), nullptr);
    gtk_stack_add_named(GTK_STACK(helper.stack), GTK_WIDGET(page.view), name);
    return page;
}

void load(Page& page, const std::string& url) {
    if (!WebViewRules::isWebAddress(url)) {
        note("refused to load " + url.substr(0, 200) + " (not an http or https address)");
        return;
    }
    // Makes preloading pay: LoadDummyExitView followed by showExitView with the same address shows
    // the page as it stands, without loading it again.
    if (page.loaded == url) return;
    page.loaded = url;
    webkit_web_view_load_uri(page.view, url.c_str());
}

void show(Page& page, const char* name, const std::string& url) {
    // Comes first because a GtkStack only switches to a child that is itself visible.
    gtk_widget_show_all(helper.window);
    gtk_stack_set_visible_child_name(GTK_STACK(helper.stack), name);
    gtk_window_present(GTK_WINDOW(helper.window));
    load(page, url);
    if (std::getenv("MK_WEBVIEW_SNAPSHOT")) g_timeout_add(1000, snapshotShown, nullptr);
}

void handle(const std::string& line) {
    // With exceptions turned off, bad JSON gives a discarded value, which is_object() then rejects
    // like any other wrong line.
    const json call = json::parse(line, nullptr, false);
    if (!call.is_object() || !call.contains("call") || !call["call"].is_string()) {
        note("ignored a line from the game that is no call");
        return;
    }
    const std::string method = call["call"];
    std::string first;
    // Only the first argument is used; when it is missing or not a string, `first` stays empty.
    if (call.contains("args") && call["args"].is_array() && !call["args"].empty() &&
        call["args"][0].is_string())
        first = call["args"][0];
    if (method == "LoadDummyExitView")
        load(helper.exit, first);
    else if (method == "LoadDummyMoreGamesView")
        load(helper.moreGames, first);
    else if (method == "showMoreGamesView")
        show(helper.moreGames, "more", first);
    else if (method == "showExitView")
        show(helper.exit, "exit", first);
    else if (method == "hideWebView")
        gtk_widget_hide(helper.window);
    else if (method == "quit")
        gtk_main_quit();
    else
        note("ignored an unknown call " + method.substr(0, 64));
}

gboolean readGame(GIOChannel*, GIOCondition condition, gpointer) {
    // Tested before the hang-up, so calls still in the pipe when the game ends are read first; the
    // end then shows as a read of 0 bytes.
    if (condition & G_IO_IN) {
        // One read of what is there: the channel's own reads wait to fill their buffer.
        char buffer[4096];
        const ssize_t got = ::read(0, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) return TRUE;
        // A read may hold several lines or a piece of one, so bytes gather in `pending` until a
        // newline. On a failed read `got` is negative and the loop is skipped.
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n') {
                // An overlong line is dropped whole, since its kept beginning would be only part
                // of a call.
                if (!helper.tooLong) handle(helper.pending);
                helper.pending.clear();
                helper.tooLong = false;
            } else if (helper.pending.size() < WebViewRules::kMaxLine) {
                helper.pending.push_back(buffer[i]);
            } else {
                helper.tooLong = true;
            }
        }
        if (got <= 0) {
            gtk_main_quit(); // the game is gone
            return FALSE;
        }
        return TRUE;
    }
    gtk_main_quit();
    return FALSE;
}

// TRUE stops GTK from destroying the window, so the views survive for the next show. The game gets
// the same message as when a page hides itself.
gboolean closedByPlayer(GtkWidget* window, GdkEvent*, gpointer) {
    gtk_widget_hide(window);
    say({{"message", "unityhideWebView"}, {"argument", ""}});
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "marksman-webview: no display to show pages on\n");
        return 3;
    }
    helper.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(helper.window), "Marksman");
    // the game's window size when it says so (MK_WEBVIEW_SIZE=WxH), so the page covers it
    int width = 1280, height = 720;
    // sscanf may fill width before it fails, as with "800x", so both numbers go back to the
    // default together.
    if (const char* size = std::getenv("MK_WEBVIEW_SIZE"))
        if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width < 16 || height < 16 || width > 8192 ||
            height > 8192)
            width = 1280, height = 720;
    gtk_window_set_default_size(GTK_WINDOW(helper.window), width, height);
    gtk_window_set_keep_above(GTK_WINDOW(helper.window), TRUE);
    g_signal_connect(helper.window, "delete-event", G_CALLBACK(closedByPlayer), nullptr);
    helper.stack = gtk_stack_new();
    gtk_container_add(GTK_CONTAINER(helper.window), helper.stack);
    helper.moreGames = makePage("more");
    helper.exit = makePage("exit");

    GIOChannel* in = g_io_channel_unix_new(0);
    g_io_channel_set_encoding(in, nullptr, nullptr);
    g_io_add_watch(in, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), readGame, nullptr);
    // Said once the pages exist and the pipe is watched; from here calls are served by gtk_main().
    say({{"ready", true}});
    gtk_main();
    return 0;
}
