-- The catalogue as it is installed: index2.mdb is built from this file.
--
-- Texts compare with FOLD (see fold.h). Yes/No columns hold 0 or 1, dates are automation day
-- counts. A folder id is unique only together with its KIND: 0 for parts, 1 for materials.
-- MainTable2 and FolderTable4 are not here; the library adds them on demand (see schema.cpp).

PRAGMA encoding = 'UTF-16le';
-- Large enough for a few thumbnails, small enough for a commit to stay cheap.
PRAGMA page_size = 16384;
-- "VTDB"
PRAGMA application_id = 0x56544442;
-- The version of the fold (kFoldVersion in fold.h) under which the indexes are ordered.
PRAGMA user_version = 3;

BEGIN;

------------------------------------------------------------------------------------- Folder tree

CREATE TABLE FolderTable1 (
  FOLDER1_ID INTEGER,
  KIND       INTEGER,
  PATH       TEXT COLLATE FOLD,  -- relative to the common data folder, between backslashes
  JP         TEXT COLLATE FOLD,
  EN         TEXT COLLATE FOLD
);
CREATE INDEX FolderTable1_ID ON FolderTable1 (KIND, FOLDER1_ID);

-- A level-2 folder may be listed under several level-1 folders.
CREATE TABLE Folder1Folder2 (
  FOLDER1_ID INTEGER,
  FOLDER2_ID INTEGER,
  KIND       INTEGER
);
CREATE INDEX Folder1Folder2_LINK ON Folder1Folder2 (FOLDER2_ID, KIND, FOLDER1_ID);

CREATE TABLE FolderTable2 (
  KIND       INTEGER,
  FOLDER2_ID INTEGER,
  ORIGINAL   TEXT COLLATE FOLD,  -- the name on disk
  JP         TEXT COLLATE FOLD,
  EN         TEXT COLLATE FOLD,
  ORDER_NUM  INTEGER DEFAULT 0
);
CREATE INDEX FolderTable2_ID ON FolderTable2 (FOLDER2_ID, KIND);
CREATE INDEX FolderTable2_ORIGINAL ON FolderTable2 (ORIGINAL, KIND);

CREATE TABLE FolderTable3 (
  FOLDER3_ID INTEGER,
  ORIGINAL   TEXT COLLATE FOLD,
  JP         TEXT COLLATE FOLD,
  EN         TEXT COLLATE FOLD,
  KIND       INTEGER,
  FOLDER2_ID INTEGER,
  FOLDER1_ID INTEGER,
  ORDER_NUM  INTEGER DEFAULT 0
);
CREATE INDEX FolderTable3_ID ON FolderTable3 (FOLDER3_ID, KIND, FOLDER2_ID, FOLDER1_ID);
CREATE INDEX FolderTable3_PARENT ON FolderTable3 (FOLDER2_ID, KIND);
CREATE INDEX FolderTable3_ORIGINAL ON FolderTable3 (ORIGINAL, KIND);

------------------------------------------------------------------------------------------- Files

CREATE TABLE MainTable (
  FILE_ID     INTEGER PRIMARY KEY,
  KIND        INTEGER DEFAULT 0,
  FOLDER1_ID  INTEGER DEFAULT 0,
  FOLDER2_ID  INTEGER DEFAULT 0,
  FOLDER3_ID  INTEGER DEFAULT 0,  -- 0: the file lies in its level-2 folder
  ORDER_NUM   INTEGER DEFAULT 0,
  STYLE_ID    INTEGER DEFAULT 0,
  COLOR_ID    INTEGER DEFAULT 0,
  MAKER_ID    INTEGER DEFAULT 0,
  SERIES_ID   INTEGER DEFAULT 0,
  WIDTH       INTEGER DEFAULT 0,  -- millimetres
  DEPTH       INTEGER DEFAULT 0,
  HEIGHT      INTEGER DEFAULT 0,
  PV_FLG      INTEGER DEFAULT 0,  -- 1: can be downloaded from the online service
  FILE_EXIST  INTEGER DEFAULT 0,
  WINDOW_R    INTEGER DEFAULT 0,  -- the right-hand twin of a left-hand part
  CREATE_DATE REAL,
  UPDATE_DATE REAL,
  CLOUD_ID    TEXT COLLATE FOLD,
  ORIGINAL    TEXT COLLATE FOLD,  -- the file's name with its extension
  THUMBNAIL   BLOB                -- last, so that reading the other columns never touches it
);
CREATE INDEX MainTable_CLOUD_ID ON MainTable (CLOUD_ID);
CREATE INDEX MainTable_ORIGINAL ON MainTable (ORIGINAL, KIND);
-- In the folder order of selections, and with every column that they filter or sort by: finding and
-- ordering their rows then reads none of the table, whose pages are filled with thumbnails.
CREATE INDEX MainTable_FOLDER1 ON MainTable (
  KIND, FOLDER1_ID DESC, FOLDER2_ID, FOLDER3_ID, ORIGINAL,
  FILE_EXIST, PV_FLG, WINDOW_R, WIDTH, HEIGHT, DEPTH, ORDER_NUM, CREATE_DATE,
  MAKER_ID, SERIES_ID, STYLE_ID, COLOR_ID, CLOUD_ID);
-- The same columns in the order of the sort by order number, so that this sort needs no sorter
-- either. Rows that sort alike follow in the order of MainTable_FOLDER1, as they did from the sorter.
CREATE INDEX MainTable_ORDER_NUM ON MainTable (
  KIND, ORDER_NUM DESC, ORIGINAL, FOLDER1_ID DESC, FOLDER2_ID, FOLDER3_ID,
  FILE_EXIST, PV_FLG, WINDOW_R, WIDTH, HEIGHT, DEPTH, CREATE_DATE,
  MAKER_ID, SERIES_ID, STYLE_ID, COLOR_ID, CLOUD_ID);
CREATE INDEX MainTable_FOLDER2 ON MainTable (FOLDER2_ID, KIND);
CREATE INDEX MainTable_FOLDER3 ON MainTable (FOLDER3_ID, KIND);

-- The shape of a typical catalogue: its rows, and how many share each leading part of an index.
-- Without it the planner takes KIND to be selective, and looks for one name or one folder by
-- reading all of MainTable_FOLDER1.
ANALYZE sqlite_schema;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
  ('MainTable', 'MainTable_CLOUD_ID', '50000 1'),
  ('MainTable', 'MainTable_ORIGINAL', '50000 1 1'),
  ('MainTable', 'MainTable_FOLDER1',  '50000 25000 5000 500 100 1'),
  -- Its rows are given out as very wide, so that the planner reads this index only when it saves
  -- the sorter; any other order keeps the input, and so the ties, that it had before.
  ('MainTable', 'MainTable_ORDER_NUM', '50000 25000 2500 1 1 sz=100000'),
  ('MainTable', 'MainTable_FOLDER2',  '50000 500 500'),
  ('MainTable', 'MainTable_FOLDER3',  '50000 100 100');

CREATE TABLE FileTable (
  FILE_ID  INTEGER PRIMARY KEY,
  JP       TEXT COLLATE FOLD,
  EN       TEXT COLLATE FOLD,
  ORIGINAL TEXT COLLATE FOLD  -- only rows that come with an installation have it
);

CREATE TABLE InfoTable (
  FILE_ID     INTEGER PRIMARY KEY,
  NAME_JP     TEXT COLLATE FOLD,
  NAME_EN     TEXT COLLATE FOLD,
  MODEL_JP    TEXT COLLATE FOLD,
  MODEL_EN    TEXT COLLATE FOLD,
  PRICE_JP    TEXT COLLATE FOLD,
  PRICE_EN    TEXT COLLATE FOLD,
  REMARK_JP   TEXT COLLATE FOLD,
  REMARK_EN   TEXT COLLATE FOLD,
  COLOR_JP    TEXT COLLATE FOLD,
  COLOR_EN    TEXT COLLATE FOLD,
  SPECIAL_JP  TEXT COLLATE FOLD,
  SPECIAL_EN  TEXT COLLATE FOLD,
  MATERIAL_JP TEXT COLLATE FOLD,
  MATERIAL_EN TEXT COLLATE FOLD
);

------------------------------------------------------------------------------------------- Names

CREATE TABLE MakerTable (
  MAKER_ID INTEGER,
  JP       TEXT COLLATE FOLD,
  EN       TEXT COLLATE FOLD,
  URL_JP   TEXT COLLATE FOLD,
  URL_EN   TEXT COLLATE FOLD
);
CREATE INDEX MakerTable_ID ON MakerTable (MAKER_ID);
CREATE INDEX MakerTable_JP ON MakerTable (JP);

CREATE TABLE SeriesTable (
  SERIES_ID INTEGER,
  JP        TEXT COLLATE FOLD,
  EN        TEXT COLLATE FOLD,
  URL_JP    TEXT COLLATE FOLD,
  URL_EN    TEXT COLLATE FOLD
);
CREATE INDEX SeriesTable_ID ON SeriesTable (SERIES_ID);
CREATE INDEX SeriesTable_JP ON SeriesTable (JP);

CREATE TABLE StyleTable (
  STYLE_ID INTEGER PRIMARY KEY,
  JP       TEXT COLLATE FOLD,
  EN       TEXT COLLATE FOLD
);

------------------------------------------------------------------------------ Masks and products

-- A masked folder is hidden from the application APP_ID; 0 stands for all of them.
CREATE TABLE MaskFolder2 (
  FOLDER2_ID INTEGER,
  APP_ID     INTEGER
);

CREATE TABLE MaskFolder3 (
  KIND       INTEGER,
  FOLDER1_ID INTEGER,
  FOLDER2_ID INTEGER,
  FOLDER3_ID INTEGER,
  APP_ID     INTEGER
);

CREATE TABLE ProductParts (
  CLOUD_ID   TEXT COLLATE FOLD,
  PRODUCT_NO INTEGER
);
CREATE INDEX ProductParts_CLOUD_ID ON ProductParts (CLOUD_ID, PRODUCT_NO);

------------------------------------------------------------------------------------- Side tables

-- Popularity: a count for each file name.
CREATE TABLE PopInfo (
  ファイル名 TEXT COLLATE FOLD,
  件数       INTEGER
);
CREATE INDEX PopInfo_NAME ON PopInfo (ファイル名, 件数);

-- A maker's name, and its source name in normal form.
CREATE TABLE Maker (
  メーカー名   TEXT COLLATE FOLD,
  メーカー名元 TEXT COLLATE FOLD
);

---------------------------------------------------------------------------------- Installed rows

INSERT INTO FolderTable1 (FOLDER1_ID, KIND, PATH, JP, EN) VALUES
  (1, 0, '\PARTS\01LIVING\',   'リビング',     'Living'),
  (2, 0, '\PARTS\02COMMON\',   '共通',         'Common'),
  (3, 0, '\PARTS\03OFFICE\',   'オフィス',     'Office'),
  (4, 0, '\PARTS\04KITCHEN\',  'キッチン',     'Kitchen'),
  (5, 0, '\PARTS\05EXTERIOR\', 'エクステリア', 'Exterior'),
  (6, 0, '\PARTS\06FITTINGS\', '建具',         'Fittings'),
  (7, 1, '\TEXTURE\',          'テクスチャ',   'Textures');

-- Style 10 passes every style filter.
INSERT INTO StyleTable (STYLE_ID, JP, EN) VALUES
  (1,  'ナチュラル', 'Natural'),
  (2,  'モダン',     'Modern'),
  (3,  'クラシック', 'Classic'),
  (4,  'シック',     'Chic'),
  (5,  'カントリー', 'Country'),
  (6,  '和風',       'Japanese'),
  (7,  'シンプル',   'Simple'),
  (8,  'カジュアル', 'Casual'),
  (9,  'エレガント', 'Elegant'),
  (10, '共通',       'Common');

COMMIT;

PRAGMA journal_mode = WAL;
