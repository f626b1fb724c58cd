/*
 * Passes each call to the running program's preference store, looked up anew every time, so
 * nothing is cached between one program and the next, and a program must be running.
 */
#include "platform/core/Prefs.h"

#include "platform/core/Program.h"
#include "platform/storage/PreferenceStore.h"

namespace mk {

namespace {
PreferenceStore& store() {
    return Program::current().prefs();
}
} // namespace

int Prefs::getInt(std::string_view key, int def) {
    return store().getInt(key, def);
}
float Prefs::getFloat(std::string_view key, float def) {
    return store().getFloat(key, def);
}
std::string Prefs::getString(std::string_view key, std::string_view def) {
    return store().getString(key, def);
}
bool Prefs::hasKey(std::string_view key) {
    return store().hasKey(key);
}
void Prefs::setInt(std::string_view key, int value) {
    store().setInt(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
    store().setFloat(key, value);
}
void Prefs::setString(std::string_view key, std::string_view value) {
    store().setString(key, value);
}
void Prefs::deleteKey(std::string_view key) {
    store().deleteKey(key);
}
void Prefs::deleteAll() {
    store().deleteAll();
}

Prefs::Together::Together() {
    store().holdWrites();
}
// The store is looked up again here, not remembered from the constructor, so this must end while
// the program it began under still runs.
Prefs::Together::~Together() {
    store().releaseWrites();
}

} // namespace mk
