#pragma once
// What xfreerdp 2.11 (standard output and error into one pipe, standard input /dev/null)
// wrote when xrdp's certificate for dev1 was not the one it trusted before: measured on the
// real server, the log lines' times and thread numbers aside.

#include <string>

inline const std::string kTrustedFingerprint =
    "zz:9e:d9:ab:d6:9c:11:22:7d:c1:7b:f7:82:c8:3f:58:12:b8:10:fe:ab:61:a9:85:dc:56:03:88:c5:63:89:24";
inline const std::string kPresentedFingerprint =
    "a4:9e:d9:ab:d6:9c:11:22:7d:c1:7b:f7:82:c8:3f:58:12:b8:10:fe:ab:61:a9:85:dc:56:03:88:c5:63:89:24";

// The trusted fingerprint was edited in the client's file for the measurement, hence "zz".
inline std::string ChangedCertificateReport() {
    const std::string log = "[23:47:19:567] [72:75] [ERROR][com.freerdp.crypto] - ";
    return "[23:47:19:551] [72:75] [WARN][com.freerdp.crypto] - Certificate verification failure "
           "'self-signed certificate (18)' at stack position 0\n"
           "[23:47:19:556] [72:75] [WARN][com.freerdp.crypto] - CN = dev1\n" +
           log + "The host key for dev1:3389 has changed\n" +
           log + "@    WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!     @\n" +
           log + "The fingerprint for the host key sent by the remote host is " +
           kPresentedFingerprint + "\n" +
           log + "Host key verification failed.\n" +
           log + "certificate not trusted, aborting.\n"
           "!!!Certificate for dev1:3389 (RDP-Server) has changed!!!\n"
           "\n"
           "New Certificate details:\n"
           "\tCommon Name: dev1\n"
           "\tSubject:     CN = dev1\n"
           "\tIssuer:      CN = dev1\n"
           "\tThumbprint:  " + kPresentedFingerprint + "\n"
           "\n"
           "Old Certificate details:\n"
           "\tSubject:     CN = dev1\n"
           "\tIssuer:      CN = dev1\n"
           "\tThumbprint:  " + kTrustedFingerprint + "\n"
           "\n"
           "The above X.509 certificate does not match the certificate used for previous "
           "connections.\n"
           "This may indicate that the certificate has been tampered with.\n"
           "Please contact the administrator of the RDP server and clarify.\n"
           "Do you trust the above certificate? (Y/T/N) \n"
           "Error: Could not read answer from stdin.\n";
}
