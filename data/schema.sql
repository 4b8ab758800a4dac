-- The thirteen tables of a Zetu data folder. Empty text is stored as NULL; dates as 'YYYY-MM-DD';
-- booleans as 0/1. Index names that the programs ask for by name are the field names they lead with.

CREATE TABLE cegek (
  c_adoszam   TEXT NOT NULL PRIMARY KEY,
  c_nev       TEXT,
  c_irsz      INTEGER,
  c_telepules TEXT,
  c_utca      TEXT,
  c_logo      BLOB
);

CREATE TABLE gepjarmuvek (
  g_c_adoszam        TEXT NOT NULL,
  g_rendszam         TEXT NOT NULL,
  g_fajtaja          TEXT,
  g_gyartmany        TEXT,
  g_tipus            TEXT,
  g_hengerurtartalom INTEGER,
  g_norma            REAL,
  g_uzemanyag        INTEGER,
  PRIMARY KEY (g_c_adoszam, g_rendszam)
);
CREATE INDEX g_c_adoszam ON gepjarmuvek (g_c_adoszam);

CREATE TABLE gepjarmuparameterek (
  p_g_rendszam      TEXT,
  p_ev              INTEGER,
  p_kezdo_km        INTEGER,
  p_zaro_km         INTEGER,
  p_apeh_norma_b    BOOLEAN,
  p_egyeb_koltseg_b BOOLEAN,
  p_egyeb_koltseg   REAL,
  p_teli_szorzo_b   BOOLEAN,
  p_teli_szorzo     INTEGER
);
CREATE INDEX p_g_rendszam ON gepjarmuparameterek (p_g_rendszam);

CREATE TABLE soforok (
  s_c_adoszam TEXT,
  s_g_rendszam TEXT,
  s_nev       TEXT,
  s_irsz      INTEGER,
  s_telepules TEXT,
  s_utca      TEXT
);
CREATE INDEX s_c_adoszam ON soforok (s_c_adoszam);

CREATE TABLE uticelok (
  u_c_adoszam  TEXT,
  u_g_rendszam TEXT,
  u_cel        TEXT,
  u_irsz       INTEGER,
  u_telepules  TEXT,
  u_utca       TEXT
);
CREATE INDEX u_c_adoszam ON uticelok (u_c_adoszam);
CREATE INDEX uticelok_cel ON uticelok (u_c_adoszam, u_cel);
CREATE INDEX uticelok_telepules ON uticelok (u_c_adoszam, u_telepules);

CREATE TABLE allomasok (
  a_c_adoszam  TEXT,
  a_g_rendszam TEXT,
  a_telepules  TEXT
);
CREATE INDEX a_c_adoszam ON allomasok (a_c_adoszam);
CREATE INDEX allomasok_telepules ON allomasok (a_c_adoszam, a_telepules);

CREATE TABLE telepulesek (
  t_id        INTEGER PRIMARY KEY AUTOINCREMENT,
  t_telepules TEXT,
  t_megye     TEXT
);
CREATE INDEX telepulesek_nev ON telepulesek (t_telepules);

CREATE TABLE tavolsagok (
  v_t_id_a       INTEGER,
  v_t_id_b       INTEGER,
  v_tavolsag     INTEGER,
  v_automatikus  BOOLEAN
);
CREATE INDEX v_t_id_a ON tavolsagok (v_t_id_a);
CREATE INDEX tavolsagok_par ON tavolsagok (v_t_id_a, v_t_id_b);

CREATE TABLE nyilvantartasok (
  n_c_adoszam  TEXT,
  n_g_rendszam TEXT,
  n_ev         INTEGER,
  n_ho         INTEGER,
  n_nap        INTEGER,
  n_datum      DATE,
  n_honnan     TEXT,
  n_hova       TEXT,
  n_cel        TEXT,
  n_oda_vissza BOOLEAN,
  n_tavolsag   INTEGER,
  n_szorzo     INTEGER,
  n_sofor      TEXT,
  n_megjegyzes TEXT
);
CREATE INDEX n_c_adoszam ON nyilvantartasok (n_c_adoszam);
CREATE INDEX nyilvantartasok_honap ON nyilvantartasok (n_c_adoszam, n_g_rendszam, n_ev, n_ho);
-- the company's notes list reads only this index
CREATE INDEX nyilvantartasok_megjegyzes ON nyilvantartasok (n_c_adoszam, n_megjegyzes);

CREATE TABLE korutnevek (
  kn_id         INTEGER PRIMARY KEY AUTOINCREMENT,
  kn_c_adoszam  TEXT,
  kn_g_rendszam TEXT,
  kn_nev        TEXT
);
CREATE INDEX kn_c_adoszam ON korutnevek (kn_c_adoszam);

CREATE TABLE korutak (
  k_kn_id      INTEGER,
  k_honnan     TEXT,
  k_hova       TEXT,
  k_cel        TEXT,
  k_tavolsag   INTEGER,
  k_szorzo     INTEGER,
  k_oda_vissza BOOLEAN,
  k_megjegyzes TEXT
);
CREATE INDEX k_kn_id ON korutak (k_kn_id);

CREATE TABLE uzemanyagarak (
  ua_tol     DATE,
  ua_ig      DATE,
  ua_EN91    REAL,
  ua_ESZ95   REAL,
  ua_ESZ98   REAL,
  ua_AB98    REAL,
  ua_gazolaj REAL,
  ua_keverek REAL
);
CREATE INDEX ua_tol ON uzemanyagarak (ua_tol);

CREATE TABLE naptar (
  na_datum      DATE,
  na_tipus      INTEGER,
  na_megjegyzes TEXT
);
CREATE INDEX na_datum ON naptar (na_datum);

-- Odometer readings at the end of a month, one per company, vehicle, year and month.
CREATE TABLE kmorak (
  ko_c_adoszam  TEXT,
  ko_g_rendszam TEXT,
  ko_ev         INTEGER,
  ko_ho         INTEGER,
  ko_zaro_km    INTEGER
);
CREATE UNIQUE INDEX ko_kulcs ON kmorak (ko_c_adoszam, ko_g_rendszam, ko_ev, ko_ho);

-- Refuellings of a vehicle: what was bought, set against the norm month by month. A receipt number is
-- unique per company and vehicle (an empty one is NULL, and NULLs never collide).
CREATE TABLE tankolasok (
  ta_id         INTEGER PRIMARY KEY AUTOINCREMENT,
  ta_c_adoszam  TEXT NOT NULL,
  ta_g_rendszam TEXT NOT NULL,
  ta_datum      DATE NOT NULL,
  ta_liter      REAL NOT NULL CHECK (ta_liter > 0 AND ta_liter <= 2000),
  ta_osszeg     REAL NOT NULL CHECK (ta_osszeg >= 0),
  ta_uzemanyag  INTEGER CHECK (ta_uzemanyag BETWEEN 0 AND 5),
  ta_km         INTEGER CHECK (ta_km >= 0),
  ta_hely       TEXT,
  ta_bizonylat  TEXT,
  ta_megjegyzes TEXT
);
CREATE INDEX ta_kulcs ON tankolasok (ta_c_adoszam, ta_g_rendszam, ta_datum);
CREATE UNIQUE INDEX ta_bizonylat ON tankolasok (ta_c_adoszam, ta_g_rendszam, ta_bizonylat);

-- The folder's own keys: the schema version (a folder without this row is version 1) and the password
-- seal that the database tool adds.
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT);
INSERT INTO meta (key, value) VALUES ('schema_version', '3');
