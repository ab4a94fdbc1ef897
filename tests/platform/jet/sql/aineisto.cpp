/*
 * Fills a folder with small database files whose contents are fixed, so that a test can state the
 * exact result of a query. Two helpers do the work: one turns a list of column names into a CREATE
 * TABLE, the other sends one INSERT for each row of ready-written SQL values. Column layouts used
 * by several tables are kept as shared lists, and the rows are typed to agree with each other
 * across tables and files. The builder makes one file after another, each through its own
 * connection. The billing file comes first and must be committed before the journal file, which
 * copies a table out of it.
 */
#include "aineisto.h"

#include "sqltesti.h"

namespace sqltesti {

namespace {

// "a,b,[c d] DOUBLE": columns TEXT (255) unless a type follows.
QString sarakkeet(const QStringList& nimet)
{
    // A type is recognised by its word with a blank before it, anywhere in the entry and in
    // capitals: "Nimi" becomes "Nimi TEXT (255)", while "[ale %] DOUBLE" passes unchanged. Sized
    // text such as "Nimi TEXT (20)" is not among the words and would get a second type, so such a
    // table has to be created without this function. Names with blanks, hyphens or percent signs
    // must arrive already in brackets.
    QStringList out;
    for (const QString& n : nimet) {
        if (n.contains(QLatin1String(" DOUBLE")) || n.contains(QLatin1String(" MEMO"))
            || n.contains(QLatin1String(" DATETIME")) || n.contains(QLatin1String(" LONG"))
            || n.contains(QLatin1String(" INTEGER")))
            out << n;
        else
            out << n + QStringLiteral(" TEXT (255)");
    }
    return out.join(QLatin1Char(','));
}

// Brackets go round the table name here, so callers pass "ALV-erittely" or "Avoimet laskut" bare;
// column names get none and must carry their own. The two-argument form of arg fills both places
// in one pass, so a percent sign inside a column name is not read as a place marker.
void luo(Connection& c, const QString& taulu, const QStringList& nimet)
{
    c.execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(taulu, sarakkeet(nimet)));
}

// Each entry of rivit is the inside of one VALUES list, with its quotes and Nulls already written,
// and must have as many values as the list names columns. Columns left out of the list stay Null,
// which many tables below rely on. The rows go in one by one in list order, and an empty list does
// nothing. The parameter sarakkeet hides the function of that name: it is a finished list of names
// without types.
void lisaa(Connection& c, const QString& taulu, const QString& sarakkeet, const QStringList& rivit)
{
    for (const QString& r : rivit)
        c.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(taulu, sarakkeet, r));
}

// Leading columns of the header, row and tax tables of the billing file. All five are text, the
// date and the numbers too, so they compare as text: '10' comes before '2'.
const QStringList avaimet = {QStringLiteral("Istunto"), QStringLiteral("Laskuntunniste"),
                             QStringLiteral("Laskunnumero"), QStringLiteral("Päivämäärä"),
                             QStringLiteral("Asiakasnumero")};

// The fifteen columns that follow the keys in a row table; the row work database uses them without
// the keys. Järjestys is text although it holds row numbers.
const QStringList rivisarakkeet = {
    QStringLiteral("Tuotenumero"),       QStringLiteral("Tuoteryhmä"),       QStringLiteral("Nimike"),
    QStringLiteral("Määrä DOUBLE"),      QStringLiteral("Yksikkö"),          QStringLiteral("[a-hinta] DOUBLE"),
    QStringLiteral("[yhteensä mk] DOUBLE"), QStringLiteral("[ale %] DOUBLE"), QStringLiteral("[ale mk] DOUBLE"),
    QStringLiteral("[netto mk] DOUBLE"), QStringLiteral("[alv %] DOUBLE"),   QStringLiteral("[alv mk] DOUBLE"),
    QStringLiteral("[brutto mk] DOUBLE"), QStringLiteral("[kp-tili]"),        QStringLiteral("[Järjestys]")};

// Names the columns of avaimet and then rivisarakkeet, in the same order but without types. A
// column added to either list stays Null in the row tables until it is named here too, and then
// each row written with this list needs one more value.
const QString rivilista = QStringLiteral(
    "Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Tuotenumero, Tuoteryhmä, Nimike, "
    "Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], [ale mk], [netto mk], [alv %], [alv mk], "
    "[brutto mk], [kp-tili], Järjestys");

// Invoice rows: (id, number, date, customer) + row columns.
const QStringList tuoterivit = {
    QStringLiteral("'s1','1','100','15.1.2007','10','T1','Öljyt','Moottoriöljy',2,'l',50,100,0,0,100,22,22,122,'3000','1'"),
    QStringLiteral("'s1','2','99K','20.1.2007','11','T2','auto','Pyyhkijä',1,'kpl',50,50,0,0,50,22,11,61,'3000','1'"),
    QStringLiteral("'s2','3','101','5.2.2007','10','T1','Öljyt','Moottoriöljy',4,'l',50,200,0,0,200,22,44,244,'3010','2'"),
    QStringLiteral("'s2','3','101','5.2.2007','10','T3','Auto','Lamppu',1,'kpl',0,0,0,0,0,22,0,0,'3010','1'"),
    QStringLiteral("'s3','10','102','1.3.2007','12','T2','AUTO','Pyyhkijä',-1,'kpl',50,-50,0,0,-50,22,-11,-61,'3000','1'"),
};

} // namespace

// Only joins strings: no file is looked for or created. The folder must end with a slash, since
// "x/" gives "x/laskut.zeb" but "x" gives "xlaskut.zeb". The builder takes its paths from here as
// well, so the two cannot disagree about a name.
Aineisto aineistoKansiossa(const QString& kansio)
{
    Aineisto a;
    a.laskut = kansio + QStringLiteral("laskut.zeb");
    a.kortit = kansio + QStringLiteral("asiakkaat.zoc");
    a.tuotteet = kansio + QStringLiteral("tuotteet.zup");
    a.trivi = kansio + QStringLiteral("trividb.tmp");
    a.paivakirja = kansio + QStringLiteral("_siirto.zam");
    a.tyo = kansio + QStringLiteral("tyo.tmp");
    return a;
}

// Each block below keeps its connection in a local handle that ends with the block, before the
// next file is begun. No error is caught here, so a failing statement ends the build and leaves
// the files made so far in the folder.
Aineisto rakennaAineisto(const QString& kansio)
{
    const Aineisto a = aineistoKansiossa(kansio);

    // --- the billing database -------------------------------------------------
    {
        Yhteys c = Connection::create(a.laskut, kieli);
        // One transaction covers the whole billing file. The statements further down that copy
        // from Reskontra run on this same connection and so see its rows before the commit.
        c->begin();
        QStringList otsikot = avaimet;
        otsikot << QStringLiteral("Laskutusnimi") << QStringLiteral("Laskutuslisänimi")
                << QStringLiteral("Laskutusosoite") << QStringLiteral("Laskutuspaikka")
                << QStringLiteral("Laskutuspuhelin") << QStringLiteral("Maksuehto") << QStringLiteral("Eräpäivä")
                << QStringLiteral("Viitenumero") << QStringLiteral("Viitteemme") << QStringLiteral("[Ale %] DOUBLE")
                << QStringLiteral("[Ale mk] DOUBLE") << QStringLiteral("Loppusumma DOUBLE");
        luo(*c, QStringLiteral("Laskuotsikot"), otsikot);
        // Eleven columns are filled; the address, phone, payment term and [Ale %] columns stay
        // Null. The invoice number '99K' is no number, and the due dates cover a date, a word and
        // Null, so a query that converts either column meets values that do not convert.
        lisaa(*c, QStringLiteral("Laskuotsikot"),
              QStringLiteral("Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, "
                             "Eräpäivä, Viitenumero, Viitteemme, [Ale mk], Loppusumma"),
              {QStringLiteral("'s1','1','100','15.1.2007','10','Öljy Oy','29.1.2007','1232','PK',0,122"),
               QStringLiteral("'s1','2','99K','20.1.2007','11','auto Ab','heti','1245','pk',0,61"),
               QStringLiteral("'s2','3','101','5.2.2007','10','Öljy Oy','19.2.2007','1258','MM',5,244"),
               QStringLiteral("'s3','10','102','1.3.2007','12','Ärrä ky',Null,'1261','PK',0,50")});

        // Five key columns and fifteen row columns, in the order of rivilista, so one column list
        // serves the invoice, order and delivery rows alike.
        QStringList rivit = avaimet + rivisarakkeet;
        luo(*c, QStringLiteral("Tuoterivit"), rivit);
        // Invoice 3 has two rows, stored with Järjestys '2' before '1', so its rows come out right
        // only if the query sorts them. The product groups 'auto', 'Auto' and 'AUTO' differ only
        // in case. Invoice 10 is a credit row: -1 piece at 50 gives -50 net, -11 tax and -61
        // gross.
        lisaa(*c, QStringLiteral("Tuoterivit"), rivilista, tuoterivit);
        luo(*c, QStringLiteral("Tilausrivit"), rivit);
        // Orders have an empty invoice number, not Null, so a test for Null does not find them.
        // Both rows belong to order 20 and are again stored against their Järjestys.
        lisaa(*c, QStringLiteral("Tilausrivit"), rivilista,
              {QStringLiteral("'t1','20','','2.4.2007','10','T1','Öljyt','Moottoriöljy',3,'l',50,150,0,0,150,22,33,183,'3000','2'"),
               QStringLiteral("'t1','20','','2.4.2007','10','T3','Auto','Lamppu',5,'kpl',2,10,0,0,10,22,2.2,12.2,'3000','1'")});
        luo(*c, QStringLiteral("Laheterivit"), rivit);
        lisaa(*c, QStringLiteral("Laheterivit"), rivilista,
              {QStringLiteral("'h1','30','L1','3.4.2007','11','T2','auto','Pyyhkijä',2,'kpl',50,100,0,0,100,22,22,122,'3000','1'")});
        luo(*c, QStringLiteral("Tilausotsikot"),
            avaimet + QStringList{QStringLiteral("Laskutusnimi"), QStringLiteral("Loppusumma DOUBLE")});
        // The total of order 20 is the sum of its two rows, 183 + 12.2 = 195.2. Order 9 has no
        // rows at all, so an inner join with Tilausrivit drops it. As text '20' sorts before '9',
        // as numbers after it.
        lisaa(*c, QStringLiteral("Tilausotsikot"),
              QStringLiteral("Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Loppusumma"),
              {QStringLiteral("'t1','20','','2.4.2007','10','Öljy Oy',195.2"),
               QStringLiteral("'t2','9','','3.4.2007','11','auto Ab',0")});
        luo(*c, QStringLiteral("Laheteotsikot"),
            avaimet + QStringList{QStringLiteral("Laskutusnimi"), QStringLiteral("Laskutuslisänimi"),
                                  QStringLiteral("Laskutusosoite"), QStringLiteral("Laskutuspaikka"),
                                  QStringLiteral("Laskutuspuhelin"), QStringLiteral("Loppusumma DOUBLE")});
        // Only note 30 has a row in Laheterivit, and its total of 122 is that row's gross sum;
        // notes 31 and 7 have none. Customer 11 appears under two names, 'auto Ab' and 'Auto Oy',
        // so grouping by name and grouping by number give different results.
        lisaa(*c, QStringLiteral("Laheteotsikot"),
              QStringLiteral("Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, "
                             "Laskutuspaikka, Loppusumma"),
              {QStringLiteral("'h1','30','L1','3.4.2007','11','auto Ab','00100 HKI',122"),
               QStringLiteral("'h2','31','L2','4.4.2007','11','Auto Oy','00100 HKI',10"),
               QStringLiteral("'h3','7','L3','5.4.2007','10','Öljy Oy','33100 TRE',20")});

        QStringList alv = avaimet;
        // Four bases times three figures make twelve columns, from "[Kanta 1: peruste] DOUBLE" to
        // "[Yhteensä: brutto] DOUBLE". The brackets are needed for the blank and the colon in the
        // names, and the type after them keeps sarakkeet from adding TEXT.
        for (const QString& k : {QStringLiteral("Kanta 1"), QStringLiteral("Kanta 2"),
                                 QStringLiteral("Kanta veroton"), QStringLiteral("Yhteensä")})
            for (const QString& o : {QStringLiteral("peruste"), QStringLiteral("vero"), QStringLiteral("brutto")})
                alv << QStringLiteral("[%1: %2] DOUBLE").arg(k, o);
        luo(*c, QStringLiteral("ALV-erittely"), alv);
        // Of the key columns only Laskuntunniste is filled, so a join to the invoices has to go
        // through it. The totals are those of the invoice rows: invoice 3 has 200 + 0 = 200 net,
        // 44 tax and 244 gross.
        lisaa(*c, QStringLiteral("ALV-erittely"),
              QStringLiteral("Laskuntunniste, [Kanta 1: peruste], [Yhteensä: peruste], [Yhteensä: vero], [Yhteensä: brutto]"),
              {QStringLiteral("'1',100,100,22,122"), QStringLiteral("'2',50,50,11,61"),
               QStringLiteral("'3',200,200,44,244"), QStringLiteral("'10',-50,-50,-11,-61")});

        // Sums in marks are DOUBLE; everything else is text, including the dates, the reminder
        // count and Korkoprosentti.
        const QStringList reskontra = {
            QStringLiteral("Istunto"), QStringLiteral("Laskuntunniste"), QStringLiteral("Reskontratunniste"),
            QStringLiteral("Tila"), QStringLiteral("Asiakasnumero"), QStringLiteral("[Suorituksen istunto]"),
            QStringLiteral("Laskunnumero"), QStringLiteral("Viitenumero"), QStringLiteral("[Laskun pvm]"),
            QStringLiteral("[Laskun tositenumero]"), QStringLiteral("[Kassa-ale pvm]"), QStringLiteral("[Kassa-mk] DOUBLE"),
            QStringLiteral("Eräpäivä"), QStringLiteral("[Laskutettu mk] DOUBLE"), QStringLiteral("[Avoinna mk] DOUBLE"),
            QStringLiteral("[Viimeisin suoritus numero]"), QStringLiteral("[Viimeisin suorituspäivä]"),
            QStringLiteral("[Viimeisin suoritus mk] DOUBLE"), QStringLiteral("Pankkitili"),
            QStringLiteral("[Suoritusta mk] DOUBLE"), QStringLiteral("[Ylikorkoa mk] DOUBLE"), QStringLiteral("Korkotili"),
            QStringLiteral("[Kassa-alea mk] DOUBLE"), QStringLiteral("[Kassa-ale tili]"),
            QStringLiteral("[Suorituksen tositenumero]"), QStringLiteral("[Monesko karhu]"), QStringLiteral("Karhupäivä"),
            QStringLiteral("Trattapäivä"), QStringLiteral("Protestoitu"), QStringLiteral("[Vapaa teksti]"),
            QStringLiteral("[Asiakkaan nimi]"), QStringLiteral("[Asiakkaan lisänimi]"), QStringLiteral("[Asiakkaan osoite]"),
            QStringLiteral("[Asiakkaan paikka]"), QStringLiteral("[Asiakkaan puhelin]"), QStringLiteral("Korkolasku"),
            QStringLiteral("[Korkolaskutettu pvm]"), QStringLiteral("[Korkolasku numero]"), QStringLiteral("Korkoprosentti")};
        luo(*c, QStringLiteral("Reskontra"), reskontra);
        // Null and the empty string are both used on purpose-built rows: [Monesko karhu] is '1',
        // '' or Null, and Protestoitu is Null, '0' or '-'. Invoice 3 is partly paid, 244 - 100 =
        // 144, and the payment tables below use the same 144. The last row, with invoice
        // identifier '0' and number 'ENSU', matches no invoice header and has a negative open sum.
        // The date '01.02.2007' has leading zeros, the others have none.
        lisaa(*c, QStringLiteral("Reskontra"),
              QStringLiteral("Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, Laskunnumero, Viitenumero, "
                             "[Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], [Viimeisin suorituspäivä], "
                             "[Suorituksen tositenumero], [Monesko karhu], Karhupäivä, Protestoitu, [Asiakkaan nimi], "
                             "[Asiakkaan paikka]"),
              {QStringLiteral("'1','1','1','10','100','1232','15.1.2007','29.1.2007',122,122,Null,Null,'1','01.02.2007',Null,'Öljy Oy','TRE'"),
               QStringLiteral("'2','2','5','11','99K','1245','20.1.2007','heti',61,0,'20.1.2007','3','','',Null,'auto Ab','HKI'"),
               QStringLiteral("'3','3','2','10','101','1258','5.2.2007','19.2.2007',244,100,'1.3.2007','7','','','0','öljy oy','TRE'"),
               QStringLiteral("'10','4','1','12','102','1261','1.3.2007',Null,50,50,Null,Null,Null,Null,'-','Ärrä ky','OULU'"),
               QStringLiteral("'0','5','7','10','ENSU','','10.3.2007','',-20,-20,'10.3.2007','12',Null,Null,Null,'Öljy Oy','TRE'")});

        // Scratch and view tables of the ledger, reminders and statistics.
        const QStringList maksetut = {
            QStringLiteral("zLaskuntunniste"), QStringLiteral("zReskontratunniste"), QStringLiteral("[zAsiakkaan nimi]"),
            QStringLiteral("zAsiakasnumero"), QStringLiteral("zLaskunnumero"), QStringLiteral("zEräpäivä"),
            QStringLiteral("[zLaskutettu mk] DOUBLE"), QStringLiteral("zMaksupäivä"), QStringLiteral("[zSuoritusta mk] DOUBLE"),
            QStringLiteral("[zYlikorkoa mk] DOUBLE"), QStringLiteral("[zAvoinna mk] DOUBLE"), QStringLiteral("zYlipäiviä INTEGER"),
            QStringLiteral("[zKorko mk] DOUBLE")};
        luo(*c, QStringLiteral("Maksetut"), maksetut);
        // Only row '1' has two real dates, 29.1.2007 and 5.2.2007, seven days apart. The others
        // lack one or both: 'heti' as due date, Null with an empty payment date, and a Null
        // payment date. zYlipäiviä is not in the list and stays Null, so a day count has to come
        // from the statement under test.
        lisaa(*c, QStringLiteral("Maksetut"),
              QStringLiteral("zLaskuntunniste, zEräpäivä, zMaksupäivä, [zSuoritusta mk], [zYlikorkoa mk], [zKorko mk]"),
              {QStringLiteral("'1','29.1.2007','5.2.2007',122,0,0.5"), QStringLiteral("'2','heti','20.1.2007',61,1,Null"),
               QStringLiteral("'3',Null,'',10,0,0"), QStringLiteral("'4','1.3.2007',Null,5,0,0")});
        luo(*c, QStringLiteral("Myöhässä maksetut"), maksetut);
        // Same layout as Maksetut, but here zEräpäivä is left Null in both rows. The rows are
        // stored with the later payment first.
        lisaa(*c, QStringLiteral("Myöhässä maksetut"),
              QStringLiteral("zLaskuntunniste, zMaksupäivä, [zSuoritusta mk], [zYlikorkoa mk], [zKorko mk]"),
              {QStringLiteral("'1','5.2.2007',122,2,0.5"), QStringLiteral("'3','12.1.2007',10,1,0.25")});

        const QStringList avoimet = {
            QStringLiteral("zLaskuntunniste"), QStringLiteral("zReskontratunniste"), QStringLiteral("[zAsiakkaan nimi]"),
            QStringLiteral("zAsiakasnumero"), QStringLiteral("zLaskunnumero"), QStringLiteral("zLaskunpäivä"),
            QStringLiteral("zEräpäivä"), QStringLiteral("[zLaskutettu mk] DOUBLE"), QStringLiteral("[zAvoinna mk] DOUBLE"),
            QStringLiteral("[zPeritty kertaa]"), QStringLiteral("[zViimeisin perintäpäivä]"), QStringLiteral("zYlipäiviä INTEGER")};
        luo(*c, QStringLiteral("Avoimet laskut"), avoimet);
        // The due dates run through a date, a word in capitals, a single blank and Null; the blank
        // is neither empty nor Null. 'Öljy Oy' and 'öljy oy' are the same customer 10, so grouping
        // by name depends on how case and the letter Ö are compared.
        lisaa(*c, QStringLiteral("Avoimet laskut"),
              QStringLiteral("zLaskuntunniste, [zAsiakkaan nimi], zAsiakasnumero, zLaskunpäivä, zEräpäivä, [zLaskutettu mk], [zAvoinna mk]"),
              {QStringLiteral("'1','Öljy Oy','10','15.1.2007','29.1.2007',122,122"),
               QStringLiteral("'2','auto Ab','11','20.1.2007','HETI',61,61"),
               QStringLiteral("'3','öljy oy','10','5.2.2007',' ',244,100"),
               QStringLiteral("'4','Ärrä ky','12','1.3.2007',Null,50,50")});
        luo(*c, QStringLiteral("Erääntyneet laskut"), avoimet);
        // Invoice 2, whose due date above is 'HETI', is left out. The name is now 'ÖLJY OY', a
        // third spelling for customer 10, and zLaskunpäivä stays Null.
        lisaa(*c, QStringLiteral("Erääntyneet laskut"),
              QStringLiteral("zLaskuntunniste, [zAsiakkaan nimi], zAsiakasnumero, zEräpäivä, [zLaskutettu mk], [zAvoinna mk]"),
              {QStringLiteral("'1','Öljy Oy','10','29.1.2007',122,122"), QStringLiteral("'3','ÖLJY OY','10','19.2.2007',244,100"),
               QStringLiteral("'4','Ärrä ky','12','1.3.2007',50,50")});

        const QStringList perPvm = {
            QStringLiteral("zTila"), QStringLiteral("zLaskuntunniste"), QStringLiteral("zReskontratunniste"),
            QStringLiteral("[zAsiakkaan nimi]"), QStringLiteral("zAsiakasnumero"), QStringLiteral("zLaskunnumero"),
            QStringLiteral("[zLaskun pvm]"), QStringLiteral("zEräpäivä"), QStringLiteral("[zLaskutettu mk] DOUBLE"),
            QStringLiteral("[zAvoinna mk] DOUBLE"), QStringLiteral("zMaksupäivä"), QStringLiteral("[zMaksu mk] DOUBLE"),
            QStringLiteral("[zKassaAle mk] DOUBLE")};
        luo(*c, QStringLiteral("Avoimet-per-pvm"), perPvm);
        // Invoice 3 has two rows, one for each payment: 144 + 100 = 244, the whole invoice, so
        // nothing is open. A sum of [zLaskutettu mk] over the rows would count its 244 twice. Rows
        // with zTila '1' have no payment date and a payment of 0.
        lisaa(*c, QStringLiteral("Avoimet-per-pvm"),
              QStringLiteral("zTila, zLaskuntunniste, zReskontratunniste, zAsiakasnumero, [zLaskun pvm], "
                             "[zLaskutettu mk], [zAvoinna mk], zMaksupäivä, [zMaksu mk], [zKassaAle mk]"),
              {QStringLiteral("'1','10','4','12','1.3.2007',50,50,Null,0,0"),
               QStringLiteral("'2','3','3','10','5.2.2007',244,0,'1.3.2007',144,0"),
               QStringLiteral("'2','3','6','10','5.2.2007',244,0,'2.3.2007',100,2"),
               QStringLiteral("'1','1','1','10','15.1.2007',122,122,Null,0,0")});
        // Same columns as the table above but no rows, so a statement can fill it and the result
        // holds nothing else.
        luo(*c, QStringLiteral("AvPerPvm"), perPvm);
        luo(*c, QStringLiteral("Suoritukset"),
            {QStringLiteral("zLaskuntunniste"), QStringLiteral("[zMaksettu mk] DOUBLE"), QStringLiteral("[zSuoritusta mk] DOUBLE"),
             QStringLiteral("[zYlikorkoa mk] DOUBLE"), QStringLiteral("[zKassa-alea mk] DOUBLE")});
        // The paid sum is made up of the other three: 144 + 0 + 2 = 146 for invoice 3, and 61 + 0
        // + 0 = 61 for invoice 2.
        lisaa(*c, QStringLiteral("Suoritukset"),
              QStringLiteral("zLaskuntunniste, [zMaksettu mk], [zSuoritusta mk], [zYlikorkoa mk], [zKassa-alea mk]"),
              {QStringLiteral("'3',146,144,0,2"), QStringLiteral("'2',61,61,0,0")});

        luo(*c, QStringLiteral("zzTilasto2"),
            {QStringLiteral("nimi"), QStringLiteral("verollinen DOUBLE"), QStringLiteral("asiakasnumero"),
             QStringLiteral("veroton DOUBLE"), QStringLiteral("kate DOUBLE"), QStringLiteral("erääntynyt DOUBLE"),
             QStringLiteral("avoinna DOUBLE")});
        // The figures follow from the tables above. Customer 10 has invoices of 122 and 244, which
        // make 366 with tax and 100 + 200 = 300 without, and open ledger sums of 122 + 100 = 222.
        // A change to those rows needs the same change here.
        lisaa(*c, QStringLiteral("zzTilasto2"), QStringLiteral("nimi, verollinen, asiakasnumero, veroton, kate, erääntynyt, avoinna"),
              {QStringLiteral("'Öljy Oy',366,'10',300,40,122,222"), QStringLiteral("'auto Ab',61,'11',50,10,0,0"),
               QStringLiteral("'Ärrä ky',-61,'12',-50,40,0,50")});
        // The same seven columns as zzTilasto2 in another order, and no rows. A copy between the
        // two has to name its columns, since by position nimi would land in asiakasnumero.
        luo(*c, QStringLiteral("zzTilasto3"),
            {QStringLiteral("asiakasnumero"), QStringLiteral("nimi"), QStringLiteral("veroton DOUBLE"),
             QStringLiteral("verollinen DOUBLE"), QStringLiteral("kate DOUBLE"), QStringLiteral("avoinna DOUBLE"),
             QStringLiteral("erääntynyt DOUBLE")});
        // SELECT INTO creates the target table itself, so there is no luo for it, and it must run
        // after Reskontra has its rows. zzTilasto4 gets all five.
        c->execute(QStringLiteral("SELECT Reskontra.* INTO zzTilasto4 FROM Reskontra"));
        // Takes the three ledger rows of customer 10: identifiers 1, 3 and 0. The number is quoted
        // because the column is text.
        c->execute(QStringLiteral("SELECT [Reskontra].* INTO Apureskontra FROM Reskontra WHERE Asiakasnumero = '10'"));
        luo(*c, QStringLiteral("zzVarastonArvo"), {QStringLiteral("Tuotenumero"), QStringLiteral("[Laskuttamatta kpl] DOUBLE")});
        // A whole number, a Null and a fraction, so that sums and rounding over the column meet
        // each kind.
        lisaa(*c, QStringLiteral("zzVarastonArvo"), QStringLiteral("Tuotenumero, [Laskuttamatta kpl]"),
              {QStringLiteral("'T1',2"), QStringLiteral("'T2',Null"), QStringLiteral("'T3',3.5")});
        luo(*c, QStringLiteral("zzPuutelista"),
            {QStringLiteral("Tuotenumero"), QStringLiteral("[Tilauspiste kpl] DOUBLE"), QStringLiteral("[Varastossa kpl] DOUBLE"),
             QStringLiteral("[Tulossa kpl] DOUBLE")});
        // Stock and incoming goods against the order point: T1 has 5 + 2 = 7, below 10; T3 has 3 +
        // 1 = 4, exactly its limit, where < and <= part ways. T2 has no order point, and for T4
        // the sum 1 + Null is Null, so a plain comparison does not select either.
        lisaa(*c, QStringLiteral("zzPuutelista"), QStringLiteral("Tuotenumero, [Tilauspiste kpl], [Varastossa kpl], [Tulossa kpl]"),
              {QStringLiteral("'T1',10,5,2"), QStringLiteral("'T2',Null,0,0"), QStringLiteral("'T3',4,3,1"),
               QStringLiteral("'T4',5,1,Null")});
        luo(*c, QStringLiteral("KTL"), {QStringLiteral("Viite"), QStringLiteral("EpäonnSyy"), QStringLiteral("Markkaa DOUBLE")});
        // References 1232 and 1258 are found in the ledger, 9999 is not; that same row is the only
        // one in Löytymättömät.
        lisaa(*c, QStringLiteral("KTL"), QStringLiteral("Viite, EpäonnSyy, Markkaa"),
              {QStringLiteral("'1232','0',122"), QStringLiteral("'9999','3',15.5"), QStringLiteral("'1258','',100")});
        luo(*c, QStringLiteral("Löytymättömät"), {QStringLiteral("Viite"), QStringLiteral("EpäonnSyy"), QStringLiteral("Markkaa DOUBLE")});
        lisaa(*c, QStringLiteral("Löytymättömät"), QStringLiteral("Viite, EpäonnSyy, Markkaa"), {QStringLiteral("'9999','3',15.5")});
        luo(*c, QStringLiteral("Tapahtumat"), {QStringLiteral("Selite"), QStringLiteral("Päiväys"), QStringLiteral("Summa DOUBLE")});
        // The dates are text, so the sort order tells whether a statement converts them. As dates
        // the order is a, b, c; compared as plain characters it is '1.1.2008', '10.2.2007',
        // '9.2.2007', that is c, b, a.
        lisaa(*c, QStringLiteral("Tapahtumat"), QStringLiteral("Selite, Päiväys, Summa"),
              {QStringLiteral("'b','10.2.2007',2"), QStringLiteral("'a','9.2.2007',1"), QStringLiteral("'c','1.1.2008',3")});
        luo(*c, QStringLiteral("zzRajattu"), {QStringLiteral("Nimi"), QStringLiteral("Paikka")});
        // The journal block reads Tuoterivit from this file through another connection, which sees
        // only committed rows.
        c->commit();
    }

    // --- the customer card file ----------------------------------------------
    {
        Yhteys c = Connection::create(a.kortit, kieli);
        const QStringList asiakkaat = {
            QStringLiteral("Nimi"), QStringLiteral("Lisänimi"), QStringLiteral("Osoite"), QStringLiteral("Paikka"),
            QStringLiteral("Puhelin"), QStringLiteral("Numero"), QStringLiteral("Maksuehto"), QStringLiteral("Alennus DOUBLE"),
            QStringLiteral("[Ostanut kpl] DOUBLE"), QStringLiteral("[Ostanut mk] DOUBLE"), QStringLiteral("Laskutusosoite"),
            QStringLiteral("Toimitusosoite"), QStringLiteral("Koodirivi"), QStringLiteral("Sähköposti"),
            QStringLiteral("[Y-tunnus]"), QStringLiteral("Muistio1 MEMO")};
        luo(*c, QStringLiteral("Asiakkaat"), asiakkaat);
        // Stored by neither name nor number. As text '9' sorts after '12', as a number it comes
        // first; in the Finnish alphabet the names run auto Ab, Beta, Ärrä ky, Öljy Oy. The memo
        // '0123' loses its zero if it is ever treated as a number. Numbers 10 to 12 are the
        // customers of the billing file, while 9 has no invoices.
        lisaa(*c, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi, Osoite, Paikka, Puhelin, Numero, Alennus, Muistio1"),
              {QStringLiteral("'Öljy Oy','Tie 1','33100 Tampere','03-1','10',0,'0123'"),
               QStringLiteral("'auto Ab','Katu 2','00100 Helsinki','09-2','11',5,Null"),
               QStringLiteral("'Ärrä ky','Polku 3','90100 Oulu',Null,'12',0,Null"),
               QStringLiteral("'Beta','Kuja 4','00100 Helsinki','09-4','9',0,Null")});
        luo(*c, QStringLiteral("Maksuehdot"), {QStringLiteral("Koodi"), QStringLiteral("Teksti")});
        lisaa(*c, QStringLiteral("Maksuehdot"), QStringLiteral("Koodi, Teksti"),
              {QStringLiteral("'1','14 vrk netto'"), QStringLiteral("'2','7 vrk netto'")});
        // Shares its name with a table in the billing file but has the full customer layout, so
        // whole customer rows can be copied into it.
        luo(*c, QStringLiteral("zzRajattu"), asiakkaat);
        luo(*c, QStringLiteral("osokone"), {QStringLiteral("avain"), QStringLiteral("Nimi"), QStringLiteral("YP_OHJ"), QStringLiteral("YP_PVM")});
        // Keys are out of order, and YP_OHJ is empty, filled and Null in turn, so a test for "not
        // set" has to handle both the empty string and Null.
        lisaa(*c, QStringLiteral("osokone"), QStringLiteral("avain, Nimi, YP_OHJ, YP_PVM"),
              {QStringLiteral("'2','öljy','','1.1.2007'"), QStringLiteral("'1','Auto','x','2.1.2007'"),
               QStringLiteral("'3','Beta',Null,Null")});
    }

    // --- the product card file -----------------------------------------------
    {
        Yhteys c = Connection::create(a.tuotteet, kieli);
        luo(*c, QStringLiteral("Tuotteet"),
            {QStringLiteral("Tuotenumero"), QStringLiteral("Tuoteryhmä"), QStringLiteral("Nimike"), QStringLiteral("Nimike2"),
             QStringLiteral("Yksikkö"), QStringLiteral("Ostohinta DOUBLE"), QStringLiteral("Myyntihinta DOUBLE"),
             QStringLiteral("ALVkoodi DOUBLE"), QStringLiteral("[Varastossa kpl] DOUBLE"), QStringLiteral("Tiliöintikoodi")});
        // T2 has no purchase price, so a margin calculated from it is Null and not 50. The stocks
        // include a fraction, 10.5, and a zero.
        lisaa(*c, QStringLiteral("Tuotteet"),
              QStringLiteral("Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, Ostohinta, Myyntihinta, ALVkoodi, [Varastossa kpl], Tiliöintikoodi"),
              {QStringLiteral("'T1','Öljyt','Moottoriöljy','l',30,50,22,10.5,'3000'"),
               QStringLiteral("'T2','auto','Pyyhkijä','kpl',Null,50,22,3,'3000'"),
               QStringLiteral("'T3','Auto','Lamppu','kpl',1,2,22,0,'3010'")});
        luo(*c, QStringLiteral("zzTilasto"),
            {QStringLiteral("zTuotenumero"), QStringLiteral("zMääräYht DOUBLE"), QStringLiteral("zYhteensäYht DOUBLE"),
             QStringLiteral("zAleYht DOUBLE"), QStringLiteral("zNettoYht DOUBLE"), QStringLiteral("zAlvYht DOUBLE"),
             QStringLiteral("zBruttoYht DOUBLE")});
        // Sums of the invoice rows by product: T1 has 2 + 4 = 6 pieces and 122 + 244 = 366 gross,
        // and T2 is 0 throughout because the sale and the credit cancel out. X9 has no product
        // card and T3 has no row here, so inner and outer joins with Tuotteet give different rows.
        lisaa(*c, QStringLiteral("zzTilasto"),
              QStringLiteral("zTuotenumero, zMääräYht, zYhteensäYht, zAleYht, zNettoYht, zAlvYht, zBruttoYht"),
              {QStringLiteral("'T2',0,0,0,0,0,0"), QStringLiteral("'T1',6,300,0,300,66,366"), QStringLiteral("'X9',1,1,0,1,0,1")});
    }

    // --- the row work database -----------------------------------------------
    {
        Yhteys c = Connection::create(a.trivi, kieli);
        // Same table name as in the billing file but without the five key columns, so a statement
        // that names Laskuntunniste works there and not here.
        luo(*c, QStringLiteral("Tuoterivit"), rivisarakkeet);
        lisaa(*c, QStringLiteral("Tuoterivit"),
              QStringLiteral("Tuotenumero, Tuoteryhmä, Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], "
                             "[ale mk], [netto mk], [alv %], [alv mk], [brutto mk], [kp-tili], Järjestys"),
              {QStringLiteral("'T3','Auto','Lamppu',2,'kpl',2,4,0,0,4,22,0.88,4.88,'3010','1'"),
               QStringLiteral("'T1','Öljyt','Moottoriöljy',1,'l',50,50,0,0,50,22,11,61,'3000','2'")});
    }

    // --- the journal database ------------------------------------------------
    {
        Yhteys c = Connection::create(a.paivakirja, kieli);
        // Written out in full because luo would add a second type to the sized text columns. The
        // string has its own parentheses and serves both journal tables; inside this block it
        // hides the function sarakkeet.
        const QString sarakkeet = QStringLiteral(
            "(Tositenumero LONG, Paivamaara TEXT (11), Tositelaji TEXT (8), Kustannuspaikka TEXT (6), "
            "Laskunnumero TEXT (8), Selite1 TEXT (30), Selite2 TEXT (30), Debet TEXT (8), Kredit TEXT (8), "
            "Summa DOUBLE, Tunniste TEXT(1))");
        c->execute(QStringLiteral("CREATE TABLE [pvk01_laskutuspäiväkirja] ") + sarakkeet);
        c->execute(QStringLiteral("CREATE TABLE [pvk01_suorituspäiväkirja] ") + sarakkeet);
        // Voucher 1 balances: 100 in debit against 60 + 40 in credit, with '****' on the opposite
        // side of each row. Voucher 2 has '****' in debit and no credit account, once as an empty
        // string and once as Null. The other journal table stays empty.
        lisaa(*c, QStringLiteral("pvk01_suorituspäiväkirja"), QStringLiteral("Tositenumero, Debet, Kredit, Summa"),
              {QStringLiteral("1,'1910','****',100"), QStringLiteral("1,'****','1700',60"),
               QStringLiteral("1,'****','1700',40"), QStringLiteral("2,'****','',5"), QStringLiteral("2,'****',Null,7")});
        // The IN clause names the billing file as the source, while the new table lands in this
        // one. It copies the five invoice rows with all twenty columns. The path stands between
        // single quotes, so the folder name must not contain one.
        c->execute(QStringLiteral("SELECT Tuoterivit.* INTO zzTuoterivit FROM Tuoterivit IN '%1'").arg(a.laskut));
    }

    // The handle is not kept, so the connection is let go at the end of the statement; what
    // remains is a file without tables.
    Connection::create(a.tyo, kieli);
    return a;
}

} // namespace sqltesti
