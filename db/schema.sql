-- Order database as the order service keeps it: latin1 columns holding
-- CP949 bytes. Widths are in bytes.

CREATE TABLE IF NOT EXISTS jufax (
  jno       INT NOT NULL AUTO_INCREMENT,
  jqno      INT NULL,
  jdate     VARCHAR(10) NOT NULL DEFAULT '',
  jtime     CHAR(5)     NOT NULL DEFAULT '',
  jpno      VARCHAR(6)  NOT NULL DEFAULT '',
  jktel     VARCHAR(30) NOT NULL DEFAULT '',
  jkcode    VARCHAR(5)  NOT NULL DEFAULT '',
  jkfcode   VARCHAR(5)  NOT NULL DEFAULT '',
  jkfname   VARCHAR(40) NULL,
  jdname    VARCHAR(200) NULL,
  jqnty     INT NULL,
  jcname    VARCHAR(40) NULL,
  jsucost   INT NULL,
  jbigo     VARCHAR(100) NULL,
  jisbn     VARCHAR(20) NULL,
  jend      CHAR(1) NULL,
  jsenddate VARCHAR(10) NULL,
  jsendtime VARCHAR(5) NULL,
  jendmsg   VARCHAR(50) NULL,
  jkddname  VARCHAR(30) NULL,
  jcheck    CHAR(1) NULL,
  PRIMARY KEY (jno),
  -- list search and new-order poll: one fax number, a date range
  KEY jufax_tel_date (jktel, jdate),
  -- detail, sheet, export and receipt confirmation: one order
  KEY jufax_tel_order (jktel, jpno, jkcode)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS jumchul (
  mcode  VARCHAR(5)  NOT NULL,
  mname  VARCHAR(30) NULL,
  maddr  VARCHAR(60) NULL,
  motel  VARCHAR(25) NULL,
  mofax  VARCHAR(25) NULL,
  PRIMARY KEY (mcode)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE IF NOT EXISTS cpan2 (
  CCODE    INT NOT NULL,
  CCNAME   VARCHAR(40) NULL,
  COFAX    VARCHAR(30) NULL,
  coman2   VARCHAR(10) NULL,
  CEMAIL   VARCHAR(60) NULL,
  comantel VARCHAR(12) NULL,
  concode  CHAR(1) NULL,
  crem     VARCHAR(128) NULL,
  copt     VARCHAR(4) NULL,
  UNIQUE KEY cpan2_code (CCODE),
  KEY cpan2_fax (COFAX)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
