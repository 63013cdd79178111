#ifndef WORKINGCOPIES_H
#define WORKINGCOPIES_H

// The settings dialog and its pages edit working copies of the live
// settings records (Comset_tmp, Public_tmp, Sms_tmp, email_tmp, batt_tmp in
// core/globalvar.h); these fill them from the live records, each under the
// live record's read lock and never two locks at once. Pages run them
// again while they build, so they are free functions. GUI thread only.

// Port and monitor mode.
void ComTmpRead();
// Every public parameter but firststart.
void SysTmpRead();
// The SMS settings and phone list; a stored SMS port equal to the UPS port
// in a serial mode reads as "None".
void SmsTmpRead();
// The e-mail settings and recipient list (the password as held in memory).
void EmailTmpRead();

// The fields the settings dialog copies each way, without the records'
// locks (the caller holds the live record's): every public parameter but
// firststart, every e-mail setting with the recipient list.
struct _SYSPARAM;
struct EmailAlarmConfig;
void copyPublicParams(const _SYSPARAM& from, _SYSPARAM& to);
void copyEmailSettings(const EmailAlarmConfig& from, EmailAlarmConfig& to);

#endif // WORKINGCOPIES_H
