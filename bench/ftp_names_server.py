# A small FTP server for bench/ftp_list.sh: one folder of many files, read once at
# start, served as fast as Python can answer one command after another ("SIZE" from
# memory), so that the clients' own costs show. Any user and password; prints its port.
# usage: ftp_names_server.py FOLDER
import os
import socket
import sys
import threading

folder = sys.argv[1]
names = sorted(os.listdir(folder))
sizes = {n.encode(): os.path.getsize(os.path.join(folder, n)) for n in names}
nlst = b"".join(n.encode() + b"\r\n" for n in names)
listing = b"".join(b"-rw-r--r-- 1 ftp ftp %d Jan 01 00:00 %s\r\n" % (sizes[n.encode()], n.encode()) for n in names)

listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)


def serve(conn):
    conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    f = conn.makefile("rb")
    data = None
    conn.sendall(b"220 ready\r\n")
    for raw in f:
        line = raw.rstrip(b"\r\n")
        verb, _, arg = line.partition(b" ")
        verb = verb.upper()
        if verb == b"SIZE":
            size = sizes.get(arg)
            conn.sendall(b"213 %d\r\n" % size if size is not None else b"550 no\r\n")
        elif verb == b"USER":
            conn.sendall(b"331 password\r\n")
        elif verb in (b"PASS", b"CWD"):
            conn.sendall(b"230 ok\r\n" if verb == b"PASS" else b"250 ok\r\n")
        elif verb in (b"TYPE", b"NOOP"):
            conn.sendall(b"200 ok\r\n")
        elif verb == b"SYST":
            conn.sendall(b"215 UNIX Type: L8\r\n")
        elif verb == b"PWD":
            conn.sendall(b'257 "/"\r\n')
        elif verb == b"EPSV":
            data = socket.socket()
            data.bind(("127.0.0.1", 0))
            data.listen(1)
            conn.sendall(b"229 ok (|||%d|)\r\n" % data.getsockname()[1])
        elif verb in (b"NLST", b"LIST"):
            d, _ = data.accept()
            conn.sendall(b"150 here\r\n")
            d.sendall(nlst if verb == b"NLST" else listing)
            d.close()
            data.close()
            conn.sendall(b"226 done\r\n")
        elif verb == b"QUIT":
            conn.sendall(b"221 bye\r\n")
            break
        else:
            conn.sendall(b"502 no\r\n")
    conn.close()


while True:
    c, _ = listener.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
