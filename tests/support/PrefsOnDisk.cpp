/*
 * Counts rows of the prefs table over its own read-only SQLite connection, so tests check the file
 * itself.
 */
#include "PrefsOnDisk.h"

#include <cstdlib>
#include <sqlite3.h>

namespace mk::test {

int rowsOnDisk(const std::filesystem::path& file, const std::string& where) {
    sqlite3* db = nullptr;
    // Stays -1 if the file can't be opened or the query fails, unlike 0 for no matches.
    int rows = -1;
    const std::string sql = "SELECT count(*) FROM prefs" + (where.empty() ? "" : " WHERE " + where);
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::atoi(values[0]);
                return 0;
            },
            &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

} // namespace mk::test
