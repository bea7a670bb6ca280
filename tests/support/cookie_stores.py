#!/usr/bin/env python3
"""Makes small browser cookie stores for the tests, with the browsers' own
table layouts (Firefox's moz_cookies, Chromium's cookies), never copies of a
browser profile.

  cookie_stores.py firefox  FILE [--wal HOST]... HOST...
  cookie_stores.py chromium FILE HOST...
  cookie_stores.py other    FILE        a database without a cookie table
  cookie_stores.py view     FILE        "cookies" is a view, not a table
  cookie_stores.py odd      FILE        Firefox's table with hosts that give no
                                        site (NULL, a blob, text of 1 MiB + 1
                                        bytes), then text of 1 MiB and
                                        "after.example"
  cookie_stores.py shadow   FILE        Chromium's table name whose own column
                                        "rowid" hides the rowid, and a host of
                                        1 MiB + 1 bytes before "b.example"

--wal HOST adds a row that only the store's "-wal" holds, as after a crash:
the store is copied while the connection that wrote the row is still open.
"""
import os
import shutil
import sqlite3
import sys
import tempfile

FIREFOX = """CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL
 DEFAULT '', name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER,
 creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER, inBrowserElement INTEGER DEFAULT 0,
 sameSite INTEGER DEFAULT 0, rawSameSite INTEGER DEFAULT 0, schemeMap INTEGER DEFAULT 0,
 isPartitionedAttributeSet INTEGER DEFAULT 0,
 CONSTRAINT moz_uniqueid UNIQUE (name, host, path, originAttributes))"""
FIREFOX_ROW = ("INSERT INTO moz_cookies (name, value, host, path, expiry, lastAccessed, "
               "creationTime, isSecure, isHttpOnly) VALUES (?, 'v', ?, '/', 2000000000, 0, 0, 0, 0)")

CHROMIUM = """CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);
CREATE TABLE cookies(creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL, top_frame_site_key
 TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, encrypted_value BLOB NOT NULL, path TEXT
 NOT NULL, expires_utc INTEGER NOT NULL, is_secure INTEGER NOT NULL, is_httponly INTEGER NOT NULL,
 last_access_utc INTEGER NOT NULL, has_expires INTEGER NOT NULL, is_persistent INTEGER NOT NULL,
 priority INTEGER NOT NULL, samesite INTEGER NOT NULL, source_scheme INTEGER NOT NULL, source_port
 INTEGER NOT NULL, last_update_utc INTEGER NOT NULL,
 UNIQUE (host_key, top_frame_site_key, name, path, source_scheme, source_port));
INSERT INTO meta VALUES ('version', '21');"""
CHROMIUM_ROW = ("INSERT INTO cookies VALUES (0, ?2, '', ?1, '', x'763130', '/', 0, 1, 1, 0, 1, 1,"
                " 1, 0, 2, 443, 0)")


def make(path, schema, row, journal, hosts, wal_hosts):
    work = tempfile.mkdtemp()
    try:
        store = os.path.join(work, "store")
        db = sqlite3.connect(store, isolation_level=None)
        db.execute("PRAGMA journal_mode=" + journal)
        db.executescript(schema)
        for index, host in enumerate(hosts):
            db.execute(row, ("c%d" % index, host))
        if wal_hosts:
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
            db.execute("PRAGMA wal_autocheckpoint=0")
            for index, host in enumerate(wal_hosts):
                db.execute(row, ("w%d" % index, host))
            # Copied while the writer is open: the rows stay in the -wal alone.
            shutil.copyfile(store, path)
            shutil.copyfile(store + "-wal", path + "-wal")
        db.close()
        if not wal_hosts:
            shutil.copyfile(store, path)
    finally:
        shutil.rmtree(work)


def main(argv):
    kind, path, rest = argv[1], argv[2], argv[3:]
    wal_hosts, hosts = [], []
    while rest:
        if rest[0] == "--wal":
            wal_hosts.append(rest[1])
            rest = rest[2:]
        else:
            hosts.append(rest[0])
            rest = rest[1:]
    if kind == "firefox":
        make(path, FIREFOX, FIREFOX_ROW, "WAL", hosts, wal_hosts)
    elif kind == "chromium":
        make(path, CHROMIUM, CHROMIUM_ROW, "DELETE", hosts, [])
    elif kind == "other":
        make(path, "CREATE TABLE items(id INTEGER PRIMARY KEY, host TEXT, host_key TEXT)",
             "INSERT INTO items (host, host_key) VALUES (?1, ?2)", "DELETE", ["a"], [])
    elif kind == "view":
        make(path, "CREATE TABLE t(host_key TEXT, host TEXT); "
             "CREATE VIEW cookies AS SELECT host_key FROM t; "
             "CREATE VIEW moz_cookies AS SELECT host FROM t",
             "INSERT INTO t VALUES (?2, ?1)", "DELETE", ["view.example"], [])
    elif kind == "odd":
        make(path, FIREFOX, FIREFOX_ROW, "DELETE", [], [])
        db = sqlite3.connect(path, isolation_level=None)
        for index, host in enumerate([None, b"blob.example", "a" * (1024 * 1024 + 1),
                                      "a" * (1024 * 1024), "after.example"]):
            db.execute("INSERT INTO moz_cookies (name, host) VALUES (?, ?)", ("o%d" % index, host))
        db.close()
    elif kind == "shadow":
        make(path, "CREATE TABLE cookies(host_key TEXT, rowid TEXT)",
             "INSERT INTO cookies VALUES (?2, ?1)", "DELETE",
             ["a" * (1024 * 1024 + 1), "b.example"], [])
    else:
        sys.exit("unknown kind " + kind)


if __name__ == "__main__":
    main(sys.argv)
