#!/usr/bin/python3
"""An FTP server on 127.0.0.1 over a directory tree, for the tests and the demo.

Prints the port it listens on as its first line, then serves until it is ended.

  ftp_server.py --root DIR --user NAME --password WORD [--port N] [--max-cons N]
                [--read-only PATH ...] [--tls-dir DIR]

--max-cons N      the most connections at once; one more is refused with 421
--read-only PATH  a directory of the tree (as the client sees it, "/orders") where
                  the account may list and read but not store (STOR answers 550)
--tls-dir DIR     offer TLS (AUTH TLS): a certificate for 127.0.0.1 is written to
                  DIR/cert.pem (give it to the client as the one to trust)
"""

import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def write_certificate(directory):
    from OpenSSL import crypto

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    cert_path = os.path.join(directory, "cert.pem")
    key_path = os.path.join(directory, "key.pem")
    with open(cert_path, "wb") as out:
        out.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(key_path, "wb") as out:
        out.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return cert_path, key_path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--max-cons", type=int, default=0)
    parser.add_argument("--read-only", action="append", default=[])
    parser.add_argument("--tls-dir")
    options = parser.parse_args()

    root = os.path.abspath(options.root)
    authorizer = DummyAuthorizer()
    authorizer.add_user(options.user, options.password, root, perm="elradfmw")
    for path in options.read_only:
        authorizer.override_perm(options.user, os.path.join(root, path.lstrip("/")), perm="elr", recursive=True)

    handler = FTPHandler
    if options.tls_dir:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class DataChannel(TLS_DTPHandler):
            # A client may begin the data connection's TLS handshake before it sends
            # the transfer command; the server's data channel would take that for a
            # dropped connection and close it.
            def readable(self):
                if self._ssl_accepting:
                    return True
                return super().readable()

        handler = TLS_FTPHandler
        handler.dtp_handler = DataChannel
        handler.certfile, handler.keyfile = write_certificate(options.tls_dir)
    handler.authorizer = authorizer
    handler.banner = "Quarnwick demo FTP server ready."

    server = FTPServer(("127.0.0.1", options.port), handler)
    if options.max_cons:
        # The server counts its own listening socket among the connections.
        server.max_cons = options.max_cons + 1
    print(server.address[1], flush=True)
    sys.stdout.close()
    server.serve_forever()


if __name__ == "__main__":
    main()
