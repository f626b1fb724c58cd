#pragma once
#include <string>
#include <string_view>

namespace mk {

/// The running program's preference store, as the behaviour code reads and writes it.
/// Every write is on disk when the call returns.
class Prefs {
public:
    static int getInt(std::string_view key, int def = 0);
    static float getFloat(std::string_view key, float def = 0);
    static std::string getString(std::string_view key, std::string_view def = "");
    static bool hasKey(std::string_view key);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    /// The writes made while one lives reach the disk together when it ends, in one
    /// transaction: a program killed meanwhile keeps all of them or none.
    class Together {
    public:
        Together();
        ~Together();
        Together(const Together&) = delete;
        Together& operator=(const Together&) = delete;
    };
};

} // namespace mk
