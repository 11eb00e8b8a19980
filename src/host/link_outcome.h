#pragma once
// The two links to the distributor, and how an exchange over one of them ended as
// far as the other link is concerned.

enum class Link { Modem, Internet };

inline Link OtherLink(Link link) { return link == Link::Modem ? Link::Internet : Link::Modem; }

enum class LinkOutcome {
  Done,  // the exchange ran to its end (sent, fetched, or a newer form fetched instead)
  // The link itself failed: the port, the dialling, a busy or silent host or server,
  // the carrier or the connection lost, the log-on refused. Another link may succeed.
  LineFailed,
  // Ended by the order or the customer: a refusal by the program's rules or the
  // host, a form out of date, a No, a cancel, a local error. No other link helps.
  Ended,
};
