// Temporary bodies until the real ones land.
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "platform/runtime/variant.h"

namespace vb {
#define TODO raise(51, QStringLiteral("not ready"))
// variant
Variant Variant::Null() { Variant v; v.m_type = vbNull; return v; }
// The arguments here and below are unnamed because the bodies never read them; every value, zero
// and empty text included, takes the same way out with error 51.
Variant Variant::fromInteger(int) { TODO; }
Variant Variant::fromLong(qint64) { TODO; }
Variant Variant::fromSingle(float) { TODO; }
Variant Variant::fromCurrency(double) { TODO; }
Variant Variant::fromDate(double) { TODO; }
bool Variant::isNumeric() const { TODO; }
bool Variant::isNumericType() const { TODO; }
double Variant::toDouble() const { TODO; }
int Variant::toInt() const { TODO; }
int Variant::toLong() const { TODO; }
qint64 Variant::toLongLong() const { TODO; }
bool Variant::toBool() const { TODO; }
QString Variant::toString() const { TODO; }
double Variant::toDate() const { TODO; }
QString Variant::toStringOr(const QString&) const { TODO; }
double Variant::toDoubleOr(double) const { TODO; }
double Variant::number() const { TODO; }
bool Variant::identical(const Variant&) const { TODO; }
// The optional leaves room for "no answer" beside an ordering. The comparison operators below
// return a plain bool and have no such third result.
std::optional<int> Variant::compare(const Variant&, const Variant&, CompareMethod) { TODO; }
// The tag becomes vbLong for every value, small ones too: after setInteger(5) m_type is vbLong and
// m_int is 5. Both are set together, since the tag tells which kind of value the object holds.
void Variant::setInteger(qint64 v) { m_type = vbLong; m_int = v; }
Variant operator+(const Variant&, const Variant&) { TODO; }
Variant operator-(const Variant&, const Variant&) { TODO; }
Variant operator*(const Variant&, const Variant&) { TODO; }
Variant operator/(const Variant&, const Variant&) { TODO; }
// The one-argument form, picked for `-a`; `a - b` goes to the two-argument operator above.
Variant operator-(const Variant&) { TODO; }
Variant concat(const Variant&, const Variant&) { TODO; }
// Each comparison has a body of its own and none is built on compare() or on another operator, so
// a change to one does not reach the rest.
bool operator==(const Variant&, const Variant&) { TODO; }
bool operator!=(const Variant&, const Variant&) { TODO; }
bool operator<(const Variant&, const Variant&) { TODO; }
bool operator<=(const Variant&, const Variant&) { TODO; }
bool operator>(const Variant&, const Variant&) { TODO; }
bool operator>=(const Variant&, const Variant&) { TODO; }
Variant Nz(const Variant&, const Variant&) { TODO; }
QString TypeName(const Variant&) { TODO; }
// text
QString Left(const QString&, int) { TODO; }
QString Right(const QString&, int) { TODO; }
QString Mid(const QString&, int, int) { TODO; }
void MidReplace(QString&, int, const QString&, int) { TODO; }
int InStr(const QString&, const QString&, CompareMethod) { TODO; }
// The leading int picks this overload; without it the call goes to the one above.
int InStr(int, const QString&, const QString&, CompareMethod) { TODO; }
int InStrRev(const QString&, const QString&, int, CompareMethod) { TODO; }
QString Trim(const QString&) { TODO; }
QString LTrim(const QString&) { TODO; }
QString RTrim(const QString&) { TODO; }
QString UCase(const QString&) { TODO; }
QString LCase(const QString&) { TODO; }
QString Replace(const QString&, const QString&, const QString&, int, int, CompareMethod) { TODO; }
QString Space(int) { TODO; }
QString String(int, QChar) { TODO; }
QString String(int, const QString&) { TODO; }
QString StringOfCode(int, int) { TODO; }
int Asc(const QString&) { TODO; }
QString Chr(int) { TODO; }
int AscW(const QString&) { TODO; }
QString ChrW(int) { TODO; }
int StrComp(const QString&, const QString&, CompareMethod) { TODO; }
Variant StrComp(const Variant&, const Variant&, CompareMethod) { TODO; }
QString StrReverse(const QString&) { TODO; }
int compareFinnish(const QString&, const QString&) { TODO; }
// Two QString arguments match the overload above exactly, so having this one for views does not
// make such a call ambiguous.
int compareFinnish(QStringView, QStringView) { TODO; }
bool equalsFinnish(const QString&, const QString&) { TODO; }
bool Like(const QString&, const QString&, CompareMethod) { TODO; }
// numbers
double Val(const QString&) { TODO; }
double Val(const Variant&) { TODO; }
double Int(double) { TODO; }
double Fix(double) { TODO; }
Variant Int(const Variant&) { TODO; }
Variant Fix(const Variant&) { TODO; }
// An int argument lands here, as in CInt(5): a built-in conversion to double beats a class
// conversion to QString or Variant.
int CInt(double) { TODO; }
int CInt(const QString&) { TODO; }
int CInt(const Variant&) { TODO; }
int CLng(double) { TODO; }
int CLng(const QString&) { TODO; }
int CLng(const Variant&) { TODO; }
// The default of 0 decimals stands in numbers.h and must not be repeated here, as a default
// argument may be given only once. Round(2.5) thus arrives as Round(2.5, 0).
double Round(double, int) { TODO; }
double CDbl(const QString&) { TODO; }
double CDbl(const Variant&) { TODO; }
double CCur(double) { TODO; }
bool CBool(const Variant&) { TODO; }
QString CStr(double) { TODO; }
QString CStr(const Variant&) { TODO; }
QString Str(double) { TODO; }
Variant Str(const Variant&) { TODO; }
bool IsNumeric(const QString&) { TODO; }
bool IsNumeric(const Variant&) { TODO; }
QString numberForSql(double) { TODO; }
// The second argument is never assigned, so the caller's variable keeps its old value. The bool
// does not report the failure either; the error comes first.
bool parseRegionalNumber(QStringView, double&) { TODO; }
Variant Sgn(const Variant&) { TODO; }
double Abs(double) { TODO; }
// An int argument is widened to 64 bits with its sign, so -1 arrives as a 64-bit -1.
QString Hex(qint64) { TODO; }
QString Oct(qint64) { TODO; }
// format
QString Format(const Variant&, const QString&) { TODO; }
QString formatNumber(double, const QString&) { TODO; }
QString formatDate(double, const QString&) { TODO; }
// dates
double Now() { TODO; }
double Date() { TODO; }
double Time() { TODO; }
double Timer() { TODO; }
qint64 tickCount() { TODO; }
double DateSerial(int, int, int) { TODO; }
double TimeSerial(int, int, int) { TODO; }
// As with parseRegionalNumber, the output argument is left as the caller had it.
bool parseDate(QStringView, double&) { TODO; }
double CDate(const QString&) { TODO; }
double CDate(const Variant&) { TODO; }
// Returns a Variant where CDate returns a double, so only this one's result type has room for
// Null.
Variant CVDate(const Variant&) { TODO; }
bool IsDate(const QString&) { TODO; }
bool IsDate(const Variant&) { TODO; }
double DateValue(const QString&) { TODO; }
double DateValue(const Variant&) { TODO; }
double TimeValue(const QString&) { TODO; }
double TimeValue(const Variant&) { TODO; }
double DateAdd(const QString&, double, double) { TODO; }
qint64 DateDiff(const QString&, double, double, DayOfWeek, FirstWeekOfYear) { TODO; }
int DatePart(const QString&, double, DayOfWeek, FirstWeekOfYear) { TODO; }
int Year(double) { TODO; }
int Month(double) { TODO; }
int Day(double) { TODO; }
int Hour(double) { TODO; }
int Minute(double) { TODO; }
int Second(double) { TODO; }
int Weekday(double, DayOfWeek) { TODO; }
QString WeekdayName(int, bool, DayOfWeek) { TODO; }
QString MonthName(int, bool) { TODO; }
// Dates travel between these functions as double; the Qt types appear only in the conversions from
// here to fromDateTime.
QDate toQDate(double) { TODO; }
QTime toQTime(double) { TODO; }
QDateTime toQDateTime(double) { TODO; }
double fromQDate(const QDate&) { TODO; }
double fromQDateTime(const QDateTime&) { TODO; }
double fromDateTime(const QDate&, const QTime&) { TODO; }
// Differs from DatePart above only in the case of its first letter and in its arguments, so a slip
// in the name is caught by the argument list alone.
double datePart(double) { TODO; }
double timePart(double) { TODO; }
// The three int references are not written; callers must not read them after the error unless they
// set them beforehand.
void splitDate(double, int&, int&, int&) { TODO; }
void splitTime(double, int&, int&, int&) { TODO; }
// folders
QString programFolder() { TODO; }
QString workstationFolder() { TODO; }
QString removableFolder() { TODO; }
void setRemovableFolder(const QString&) { TODO; }
QString temporaryFolder() { TODO; }
QString driveFolder(QChar) { TODO; }
void setDriveFolder(QChar, const QString&) { TODO; }
QString CurDir() { TODO; }
void ChDir(const QString&) { TODO; }
void ChDrive(const QString&) { TODO; }
void setCurrentFolder(const QString&) { TODO; }
// Returns at once and raises nothing, so a caller may run it at any point. The setters above store
// no folder, which leaves nothing to put back.
void resetFolders() {}
QString mapPath(const QString&) { TODO; }
QString withSlash(const QString&) { TODO; }
// files
QString resolvePath(const QString&) { TODO; }
bool fileExists(const QString&) { TODO; }
bool folderExists(const QString&) { TODO; }
bool pathExists(const QString&) { TODO; }
qint64 FileLen(const QString&) { TODO; }
double FileDateTime(const QString&) { TODO; }
void FileCopy(const QString&, const QString&) { TODO; }
// Error 51 is raised before any bool is returned, so testing the result does not catch it; the
// same holds for moveFile and makeFolders.
bool copyFile(const QString&, const QString&, bool) { TODO; }
void Name(const QString&, const QString&) { TODO; }
bool moveFile(const QString&, const QString&) { TODO; }
void Kill(const QString&) { TODO; }
int deleteFiles(const QString&) { TODO; }
void MkDir(const QString&) { TODO; }
void RmDir(const QString&) { TODO; }
bool makeFolders(const QString&) { TODO; }
int GetAttr(const QString&) { TODO; }
void SetAttr(const QString&, int) { TODO; }
bool isReadOnly(const QString&) { TODO; }
void setReadOnly(const QString&, bool) { TODO; }
bool matchesFilePattern(const QString&, const QString&) { TODO; }
QStringList listFiles(const QString&, int) { TODO; }
QString Dir(const QString&, int) { TODO; }
// A separate overload, not a default argument of the one above. Neither keeps a search position
// between calls.
QString Dir() { TODO; }
QByteArray readFileBytes(const QString&) { TODO; }
QByteArray readFileBytes(const QString&, qint64, qint64) { TODO; }
void writeFileBytes(const QString&, const QByteArray&) { TODO; }
void appendFileBytes(const QString&, const QByteArray&) { TODO; }
bool canOpenForRead(const QString&) { TODO; }
QString folderPart(const QString&) { TODO; }
QString namePart(const QString&) { TODO; }
// textfile
QString readTextFile(const QString&, CodePage) { TODO; }
QStringList readLines(const QString&, CodePage) { TODO; }
void writeTextFile(const QString&, const QString&, CodePage) { TODO; }
void writeLines(const QString&, const QStringList&, CodePage) { TODO; }
void appendLines(const QString&, const QStringList&, CodePage) { TODO; }
void appendLine(const QString&, const QString&, CodePage) { TODO; }
QStringList splitLines(const QString&) { TODO; }
QString writeField(const Variant&) { TODO; }
// When raise throws here, the object never comes into being: members already built are destroyed,
// but ~TextFile does not run.
TextFile::TextFile(const QString&, Mode, CodePage) { TODO; }
TextFile::~TextFile() = default;
// Marked noexcept, so a container such as std::vector can move its elements when it grows. The two
// moves must not raise, for the same reason as the destructor.
TextFile::TextFile(TextFile&&) noexcept = default;
TextFile& TextFile::operator=(TextFile&&) noexcept = default;
void TextFile::open(const QString&, Mode, CodePage) { TODO; }
bool TextFile::isOpen() const { TODO; }
void TextFile::close() { TODO; }
// Even the queries raise, so a loop on atEnd() is left at its first test.
bool TextFile::atEnd() const { TODO; }
QString TextFile::lineInput() { TODO; }
bool TextFile::readLine(QString&) { TODO; }
QString TextFile::inputField() { TODO; }
void TextFile::print(const QString&) { TODO; }
void TextFile::printLine(const QString&) { TODO; }
void TextFile::writeFields(const QList<Variant>&) { TODO; }
qint64 TextFile::LOF() const { TODO; }
// environment
QString appPath() { TODO; }
QString exeName() { TODO; }
QString appTitle() { TODO; }
void setAppTitle(const QString&) { TODO; }
QString temporaryFolderPath() { TODO; }
QString userName() { TODO; }
QString computerName() { TODO; }
QString Environ(const QString&) { TODO; }
// Leaves the process environment as it was, since the error comes before any change.
void setEnviron(const QString&, const QString&) { TODO; }
} // namespace vb
