# A small scripted FTP server that misbehaves in one way per mode; prints its port.
# usage: hostile_server.py MODE
#   pasv-elsewhere: refuses EPSV and gives a PASV address that is not its own
#   evil-names:     NLST answers "../evil", "/etc/x", "a\\b", "ok.txt"
#   stall:          RETR sends a few bytes, then nothing; ABOR is never answered
#   split:          every reply goes out one byte at a time, the greeting and SYST
#                   as multi-line replies
#   echo-pass:      refuses the login with a reply that repeats the password
#   silent:         accepts the connection and never greets
#   odd-names:      NLST answers a Latin-1 name, names holding CR and NUL, and "ok.txt";
#                   SIZE, RETR, DELE, RNFR and RNTO accept only the exact bytes of the
#                   Latin-1 name or "ok.txt", with or without a leading "/" (RNTO:
#                   "n\xe9e.jpg")
import socket
import sys

LATIN1_NAME = b"caf\xe9.jpg"
ODD_NAMES = [LATIN1_NAME, b"a\rb.txt", b"x\0y", b"ok.txt"]
import threading
import time

mode = sys.argv[1]
listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(4)
print(listener.getsockname()[1], flush=True)


def send(conn, text, encoding="utf-8"):
    data = text.encode(encoding)
    if mode == "split":
        for i in range(len(data)):
            conn.sendall(data[i:i + 1])
            time.sleep(0.001)
    else:
        conn.sendall(data)


def serve(conn):
    data_listener = None
    data_conn = None
    f = conn.makefile("rb")
    if mode == "silent":
        time.sleep(60)
        return
    if mode == "split":
        send(conn, "220-Welcome\r\n220-second line\r\n 220 not the end\r\n220 ready\r\n")
    else:
        send(conn, "220 ready\r\n")
    for raw in f:
        line = raw.decode(errors="replace").rstrip("\r\n")
        verb = line.split(" ")[0].upper()
        arg = line[len(verb) + 1:]
        raw_arg = raw.rstrip(b"\r\n")[len(verb) + 1:]
        if mode == "odd-names" and verb in ("SIZE", "DELE", "RNFR", "RNTO", "RETR"):
            wanted = [b"n\xe9e.jpg"] if verb == "RNTO" else [LATIN1_NAME, b"ok.txt"]
            if raw_arg.lstrip(b"/") not in wanted:
                # The name comes back in its own bytes, as servers word their refusals.
                send(conn, "550 %s: no such file\r\n" % raw_arg.decode("latin-1"), "latin-1")
                continue
        if verb == "USER":
            send(conn, "331 password\r\n")
        elif verb == "PASS" and mode == "echo-pass":
            send(conn, "530 wrong password %s\r\n" % arg)
        elif verb == "PASS":
            send(conn, "230 in\r\n")
        elif verb == "TYPE":
            send(conn, "200 binary\r\n")
        elif verb == "SYST":
            send(conn, "215-UNIX\r\n215 Type: L8\r\n")
        elif verb == "PWD":
            send(conn, '257 "/"\r\n')
        elif verb == "NOOP":
            send(conn, "200 ok\r\n")
        elif verb == "EPSV" and mode == "pasv-elsewhere":
            send(conn, "500 no\r\n")
        elif verb in ("EPSV", "PASV"):
            data_listener = socket.socket()
            data_listener.bind(("127.0.0.1", 0))
            data_listener.listen(1)
            port = data_listener.getsockname()[1]
            if verb == "EPSV":
                send(conn, "229 ok (|||%d|)\r\n" % port)
            else:
                # An address that is not the server's: the client must not go there.
                send(conn, "227 ok (10,255,255,1,%d,%d)\r\n" % (port // 256, port % 256))
        elif verb in ("NLST", "RETR"):
            data_listener.settimeout(5)
            data_conn, _ = data_listener.accept()
            send(conn, "150 here\r\n")
            if verb == "NLST":
                if mode == "evil-names":
                    names = b"../evil\r\n/etc/x\r\na\\b\r\nok.txt\r\n"
                elif mode == "odd-names":
                    names = b"".join(n + b"\r\n" for n in ODD_NAMES)
                else:
                    names = b"ok.txt\r\n"
                data_conn.sendall(names)
                data_conn.close()
                send(conn, "226 done\r\n")
            elif mode == "stall":
                data_conn.sendall(b"x" * 1000)
                # Nothing more, and no reply to anything after it.
                time.sleep(60)
            else:
                data_conn.sendall(b"hello")
                data_conn.close()
                send(conn, "226 done\r\n")
        elif verb == "SIZE":
            send(conn, "213 5\r\n")
        elif verb == "DELE":
            send(conn, "250 deleted\r\n")
        elif verb == "RNFR":
            send(conn, "350 ready\r\n")
        elif verb == "RNTO":
            send(conn, "250 renamed\r\n")
        elif verb == "QUIT":
            send(conn, "221 bye\r\n")
            break
        else:
            send(conn, "502 no\r\n")
    conn.close()


while True:
    c, _ = listener.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
