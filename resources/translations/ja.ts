<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
    <context>
        <name>DebugStore</name>
        <message>
            <source>Receive</source>
            <translation>受信</translation>
        </message>
        <message>
            <source>Send</source>
            <translation>送信</translation>
        </message>
    </context>
    <context>
        <name>MainWindow</name>
        <message>
            <source>Data View</source>
            <translation>データ表示</translation>
        </message>
        <message>
            <source>Curve View</source>
            <translation>グラフ表示</translation>
        </message>
        <message>
            <source>State View</source>
            <translation>状態表示</translation>
        </message>
        <message>
            <source>Rate View</source>
            <translation>定格表示</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>SMS</translation>
        </message>
        <message>
            <source>Alarm Prompt Dialog</source>
            <translation>アラーム通知ダイアログ</translation>
        </message>
        <message>
            <source>MainWindow</source>
            <translation>メインウィンドウ</translation>
        </message>
        <message>
            <source>Communicate State</source>
            <translation>通信状態</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>入力電圧</translation>
        </message>
        <message>
            <source>Input Abnormal Voltage</source>
            <translation>入力異常電圧</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>出力電圧</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>負荷率</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>入力周波数</translation>
        </message>
        <message>
            <source>Battery Voltage</source>
            <translation>バッテリー電圧</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>Battery Capacity</source>
            <translation>バッテリー容量</translation>
        </message>
        <message>
            <source>SurplusTime</source>
            <translation>残り時間</translation>
        </message>
        <message>
            <source>min</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Beeper Alarm</source>
            <translation>ブザー警報</translation>
        </message>
        <message>
            <source>Beeper Close</source>
            <translation>ブザーオフ</translation>
        </message>
        <message>
            <source>Beeper Turn On</source>
            <translation>ブザーオン</translation>
        </message>
        <message>
            <source>Shutdown Active</source>
            <translation>シャットダウン中</translation>
        </message>
        <message>
            <source>Test in Progress</source>
            <translation>テスト中</translation>
        </message>
        <message>
            <source>UPS Type</source>
            <translation>UPSタイプ</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>オンライン</translation>
        </message>
        <message>
            <source>Backup</source>
            <translation>バックアップ</translation>
        </message>
        <message>
            <source>UPS Status</source>
            <translation>UPS状態</translation>
        </message>
        <message>
            <source>UPS Normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS Fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS Operating Mode</source>
            <translation>UPS運転モード</translation>
        </message>
        <message>
            <source>Inverter Mode</source>
            <translation>インバータモード</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>バイパスモード</translation>
        </message>
        <message>
            <source>Buck Active</source>
            <translation>降圧動作中</translation>
        </message>
        <message>
            <source>Battery Low</source>
            <translation>バッテリー低下</translation>
        </message>
        <message>
            <source>Utility Status</source>
            <translation>商用電源状態</translation>
        </message>
        <message>
            <source>Utility Normal</source>
            <translation>商用電源正常</translation>
        </message>
        <message>
            <source>Utility Fault</source>
            <translation>商用電源異常</translation>
        </message>
        <message>
            <source>Rating Voltage</source>
            <translation>定格電圧</translation>
        </message>
        <message>
            <source>Rating Current</source>
            <translation>定格電流</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>周波数</translation>
        </message>
        <message>
            <source>Manufacturer</source>
            <translation>メーカー</translation>
        </message>
        <message>
            <source>UPS Model</source>
            <translation>UPSモデル</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>バージョン</translation>
        </message>
        <message>
            <source>R Phase Input Voltage</source>
            <translation>R相入力電圧</translation>
        </message>
        <message>
            <source>S Phase Input Voltage</source>
            <translation>S相入力電圧</translation>
        </message>
        <message>
            <source>T Phase Input Voltage</source>
            <translation>T相入力電圧</translation>
        </message>
        <message>
            <source>R Phase Bypass Voltage</source>
            <translation>R相バイパス電圧</translation>
        </message>
        <message>
            <source>S Phase Bypass Voltage</source>
            <translation>S相バイパス電圧</translation>
        </message>
        <message>
            <source>T Phase Bypass Voltage</source>
            <translation>T相バイパス電圧</translation>
        </message>
        <message>
            <source>R Phase Output Voltage</source>
            <translation>R相出力電圧</translation>
        </message>
        <message>
            <source>S Phase Output Voltage</source>
            <translation>S相出力電圧</translation>
        </message>
        <message>
            <source>T Phase Output Voltage</source>
            <translation>T相出力電圧</translation>
        </message>
        <message>
            <source>Loading Of R</source>
            <translation>R相負荷</translation>
        </message>
        <message>
            <source>Loading Of S</source>
            <translation>S相負荷</translation>
        </message>
        <message>
            <source>Loading Of T</source>
            <translation>T相負荷</translation>
        </message>
        <message>
            <source>Time Remaining</source>
            <translation>残り時間</translation>
        </message>
        <message>
            <source>Charge Current</source>
            <translation>充電電流</translation>
        </message>
        <message>
            <source>C</source>
            <translation>℃</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>バイパス周波数</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>出力周波数</translation>
        </message>
        <message>
            <source>Rectifier Status</source>
            <translation>整流器状態</translation>
        </message>
        <message>
            <source>Run Stop</source>
            <translation>停止</translation>
        </message>
        <message>
            <source>Operating</source>
            <translation>運転中</translation>
        </message>
        <message>
            <source>Battery Charging Status</source>
            <translation>バッテリー充電状態</translation>
        </message>
        <message>
            <source>Float Charge</source>
            <translation>フロート充電</translation>
        </message>
        <message>
            <source>Boost Charge</source>
            <translation>ブースト充電</translation>
        </message>
        <message>
            <source>System Status</source>
            <translation>システム状態</translation>
        </message>
        <message>
            <source>AC Normal</source>
            <translation>AC正常</translation>
        </message>
        <message>
            <source>Back Up</source>
            <translation>バックアップ</translation>
        </message>
        <message>
            <source>Three in Three out</source>
            <translation>三相入力三相出力</translation>
        </message>
        <message>
            <source>Three in One out</source>
            <translation>三相入力単相出力</translation>
        </message>
        <message>
            <source>Low Battery</source>
            <translation>バッテリー低下</translation>
        </message>
        <message>
            <source>Low Battery Shutdown</source>
            <translation>バッテリー低下停止</translation>
        </message>
        <message>
            <source>Rectifier Rotation Error</source>
            <translation>整流器相回転異常</translation>
        </message>
        <message>
            <source>Inverter Status</source>
            <translation>インバータ状態</translation>
        </message>
        <message>
            <source>Static Switch Status</source>
            <translation>静的スイッチ状態</translation>
        </message>
        <message>
            <source>Bypass AC Status</source>
            <translation>バイパスAC状態</translation>
        </message>
        <message>
            <source>Abnormal</source>
            <translation>異常</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>正常</translation>
        </message>
        <message>
            <source>Bypass Breaker Status</source>
            <translation>バイパスブレーカー状態</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開</translation>
        </message>
        <message>
            <source>On</source>
            <translation>閉</translation>
        </message>
        <message>
            <source>Bypass Frequency Fail</source>
            <translation>バイパス周波数異常</translation>
        </message>
        <message>
            <source>Short Circuit Shutdown</source>
            <translation>短絡停止</translation>
        </message>
        <message>
            <source>Over Temperature Shutdown</source>
            <translation>過熱停止</translation>
        </message>
        <message>
            <source>Fail Shutdown</source>
            <translation>故障停止</translation>
        </message>
        <message>
            <source>Over Load Shutdown</source>
            <translation>過負荷停止</translation>
        </message>
        <message>
            <source>Bypass Breaker on Shutdown</source>
            <translation>バイパスブレーカー投入停止</translation>
        </message>
        <message>
            <source>High DC Shutdown</source>
            <translation>直流過電圧停止</translation>
        </message>
        <message>
            <source>EPO</source>
            <translation>緊急停止</translation>
        </message>
        <message>
            <source>Fail</source>
            <translation>異常</translation>
        </message>
        <message>
            <source>Rect. Voltage</source>
            <translation>整流器電圧</translation>
        </message>
        <message>
            <source>Rect. Frequency</source>
            <translation>整流器周波数</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>バイパス電圧</translation>
        </message>
        <message>
            <source>Power Rating</source>
            <translation>定格電力</translation>
        </message>
        <message>
            <source>Buzzer alarm close</source>
            <translation>ブザー警報オフ</translation>
        </message>
        <message>
            <source>Buzzer alarm turn on</source>
            <translation>ブザー警報オン</translation>
        </message>
        <message>
            <source>Shutdown mode inactive</source>
            <translation>シャットダウンモード解除</translation>
        </message>
        <message>
            <source>Shutdown mode active</source>
            <translation>シャットダウンモード開始</translation>
        </message>
        <message>
            <source>Test in progress disappeared</source>
            <translation>テスト終了</translation>
        </message>
        <message>
            <source>Test in progress happen</source>
            <translation>テスト開始</translation>
        </message>
        <message>
            <source>Online UPS</source>
            <translation>オンラインUPS</translation>
        </message>
        <message>
            <source>Backup UPS</source>
            <translation>バックアップUPS</translation>
        </message>
        <message>
            <source>UPS normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS inverter mode</source>
            <translation>UPSインバータモード</translation>
        </message>
        <message>
            <source>UPS bypass mode</source>
            <translation>UPSバイパスモード</translation>
        </message>
        <message>
            <source>Battery voltage normal</source>
            <translation>バッテリー電圧正常</translation>
        </message>
        <message>
            <source>Battery voltage low</source>
            <translation>バッテリー電圧低下</translation>
        </message>
        <message>
            <source>Utility supply normal</source>
            <translation>商用電源供給正常</translation>
        </message>
        <message>
            <source>Utility supply fault</source>
            <translation>商用電源供給異常</translation>
        </message>
        <message>
            <source> </source>
            <translation> </translation>
        </message>
        <message>
            <source>Rectifier run stop</source>
            <translation>整流器停止</translation>
        </message>
        <message>
            <source>Rectifier operating</source>
            <translation>整流器運転中</translation>
        </message>
        <message>
            <source>Battery float charge</source>
            <translation>バッテリーフロート充電</translation>
        </message>
        <message>
            <source>Battery boost charge</source>
            <translation>バッテリーブースト充電</translation>
        </message>
        <message>
            <source>Systen AC normal</source>
            <translation>システムAC正常</translation>
        </message>
        <message>
            <source>System backup up</source>
            <translation>システムバックアップ運転</translation>
        </message>
        <message>
            <source>Three in three out</source>
            <translation>三相入力三相出力</translation>
        </message>
        <message>
            <source>Three in one out</source>
            <translation>三相入力単相出力</translation>
        </message>
        <message>
            <source>Battery normal</source>
            <translation>バッテリー正常</translation>
        </message>
        <message>
            <source>Low battery</source>
            <translation>バッテリー低下</translation>
        </message>
        <message>
            <source>Low battery shutdown disappeared</source>
            <translation>バッテリー低下停止解除</translation>
        </message>
        <message>
            <source>Low battery shutdown happen</source>
            <translation>バッテリー低下停止発生</translation>
        </message>
        <message>
            <source>Rectifier rotation error disappeared</source>
            <translation>整流器相回転異常解除</translation>
        </message>
        <message>
            <source>Rectifier rotation error happen</source>
            <translation>整流器相回転異常発生</translation>
        </message>
        <message>
            <source>Inverter run stop</source>
            <translation>インバータ停止</translation>
        </message>
        <message>
            <source>Inverter operating</source>
            <translation>インバータ運転中</translation>
        </message>
        <message>
            <source>Static switch in bypass mode</source>
            <translation>静的スイッチ バイパス側</translation>
        </message>
        <message>
            <source>Static switch in inverter mode</source>
            <translation>静的スイッチ インバータ側</translation>
        </message>
        <message>
            <source>Bypass AC abnormal</source>
            <translation>バイパスAC異常</translation>
        </message>
        <message>
            <source>Bypass AC normal</source>
            <translation>バイパスAC正常</translation>
        </message>
        <message>
            <source>Bypass breaker open</source>
            <translation>バイパスブレーカー開</translation>
        </message>
        <message>
            <source>Bypass breaker on</source>
            <translation>バイパスブレーカー閉</translation>
        </message>
        <message>
            <source>Bypass frequency normal</source>
            <translation>バイパス周波数正常</translation>
        </message>
        <message>
            <source>Bypass frequency abnormal</source>
            <translation>バイパス周波数異常</translation>
        </message>
        <message>
            <source>Short circuit shutdown disappeared</source>
            <translation>短絡停止解除</translation>
        </message>
        <message>
            <source>Short circuit shutdown happen</source>
            <translation>短絡停止発生</translation>
        </message>
        <message>
            <source>Over temperature shutdown disappeared</source>
            <translation>過熱停止解除</translation>
        </message>
        <message>
            <source>Over temperature shutdown happen</source>
            <translation>過熱停止発生</translation>
        </message>
        <message>
            <source>Fail shutdown disappeared</source>
            <translation>故障停止解除</translation>
        </message>
        <message>
            <source>Fail shutdown happen</source>
            <translation>故障停止発生</translation>
        </message>
        <message>
            <source>Over load shutdown disappeared</source>
            <translation>過負荷停止解除</translation>
        </message>
        <message>
            <source>Over load shutdown happen</source>
            <translation>過負荷停止発生</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown disappeared</source>
            <translation>バイパスブレーカー投入停止解除</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown happen</source>
            <translation>バイパスブレーカー投入停止発生</translation>
        </message>
        <message>
            <source>High DC disappeared</source>
            <translation>直流過電圧解除</translation>
        </message>
        <message>
            <source>High DC happen</source>
            <translation>直流過電圧発生</translation>
        </message>
        <message>
            <source>EPO disappeared</source>
            <translation>緊急停止解除</translation>
        </message>
        <message>
            <source>EPO happen</source>
            <translation>緊急停止発生</translation>
        </message>
        <message>
            <source>Utility normal</source>
            <translation>商用電源正常</translation>
        </message>
        <message>
            <source>Utility fail</source>
            <translation>商用電源異常</translation>
        </message>
        <message>
            <source>Shutdown inactive</source>
            <translation>シャットダウン解除</translation>
        </message>
        <message>
            <source>Shutdown active</source>
            <translation>シャットダウン開始</translation>
        </message>
        <message>
            <source>Battery test command</source>
            <translation>バッテリーテストコマンド</translation>
        </message>
        <message>
            <source>Buzzer close command</source>
            <translation>ブザー切替コマンド</translation>
        </message>
        <message>
            <source>Cancel test command</source>
            <translation>テスト取消コマンド</translation>
        </message>
        <message>
            <source>Cancel shutdown command</source>
            <translation>シャットダウン取消コマンド</translation>
        </message>
        <message>
            <source>UPS shutdown command</source>
            <translation>UPSシャットダウンコマンド</translation>
        </message>
        <message>
            <source>UPS standby command</source>
            <translation>UPSスタンバイコマンド</translation>
        </message>
        <message>
            <source>Schedule start UPS command</source>
            <translation>スケジュールUPS起動コマンド</translation>
        </message>
        <message>
            <source>Schedule shutdown UPS command</source>
            <translation>スケジュールUPS停止コマンド</translation>
        </message>
        <message>
            <source>Schedule test command</source>
            <translation>スケジュールテストコマンド</translation>
        </message>
        <message>
            <source>UPS connected</source>
            <translation>UPS接続</translation>
        </message>
        <message>
            <source>UPS unconnected</source>
            <translation>UPS未接続</translation>
        </message>
        <message>
            <source>This is test SMS!</source>
            <translation>これはテストSMSです!</translation>
        </message>
        <message>
            <source>This is test Email</source>
            <translation>これはテストメールです</translation>
        </message>
        <message>
            <source>Shutdown OS</source>
            <translation>OSシャットダウン</translation>
        </message>
        <message>
            <source>Open Failed</source>
            <translation>オープン失敗</translation>
        </message>
        <message>
            <source>Communication port closed</source>
            <translation>通信ポート閉</translation>
        </message>
        <message>
            <source>COM open failed, modem is disconnected</source>
            <translation>COMオープン失敗、モデム未接続</translation>
        </message>
        <message>
            <source>Modem connection failed</source>
            <translation>モデム接続失敗</translation>
        </message>
        <message>
            <source>Modem successful connection</source>
            <translation>モデム接続成功</translation>
        </message>
        <message>
            <source>Start up UPS</source>
            <translation>UPS起動</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>OSとUPSのシャットダウン</translation>
        </message>
        <message>
            <source>UPS self-test until battery voltage low</source>
            <translation>バッテリー低下までUPS自己診断</translation>
        </message>
        <message>
            <source>UPS self-test for 10 seconds</source>
            <translation>UPS自己診断10秒</translation>
        </message>
        <message>
            <source>UPS self-test for</source>
            <translation>UPS自己診断</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>1回</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>毎日</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>毎週</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>毎月</translation>
        </message>
        <message>
            <source>Number of cells</source>
            <translation>セル数</translation>
        </message>
        <message>
            <source>Group of cells</source>
            <translation>セルグループ数</translation>
        </message>
        <message>
            <source>Number of Single Cells</source>
            <translation>単セル数</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>バッテリー設置日</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>バッテリー定格容量(Ah)</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS容量(KVA)</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>セル上限電圧(V)</translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>セル下限終止電圧(V)</translation>
        </message>
        <message>
            <source>Single Battery End of Discharge Voltage(V)</source>
            <translation>単電池放電終止電圧(V)</translation>
        </message>
        <message>
            <source>Single Battery Full Charge Voltage(V)</source>
            <translation>単電池満充電電圧(V)</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Schedule</source>
            <translation>スケジュール</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>ログファイル</translation>
        </message>
        <message>
            <source>Close File</source>
            <translation>シャットダウン記録</translation>
        </message>
        <message>
            <source>Schedule management</source>
            <translation>スケジュール管理</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS 制御</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>UPS制御</translation>
        </message>
        <message>
            <source>About</source>
            <translation>情報</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;No Communication&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;通信なし&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=yellow&gt;Connecting&lt;/font&gt;</source>
            <translation>&lt;font color=yellow&gt;接続中&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通信成功</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Communication Failure&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;通信失敗&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Open Failed&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;オープン失敗&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Battery Discharge Time</source>
            <translation>バッテリー放電時間</translation>
        </message>
        <message>
            <source>Shutdown OS Countdown</source>
            <translation>OSシャットダウンまで</translation>
        </message>
        <message>
            <source>Battery Remaining Time</source>
            <translation>バッテリー残り時間</translation>
        </message>
        <message>
            <source>Run Time:</source>
            <translation>稼働時間:</translation>
        </message>
        <message>
            <source>Port:COM</source>
            <translation>ポート:COM</translation>
        </message>
        <message>
            <source>Port:USB</source>
            <translation>ポート:USB</translation>
        </message>
        <message>
            <source>Port:</source>
            <translation>ポート:</translation>
        </message>
        <message>
            <source>Run time:</source>
            <translation>稼働時間:</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>シリアルポート閉</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>シリアルポートオープン失敗</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>モデム接続失敗</translation>
        </message>
        <message>
            <source>Modem connection is successful</source>
            <translation>モデム接続成功</translation>
        </message>
        <message>
            <source>SMS:</source>
            <translation>SMS:</translation>
        </message>
        <message>
            <source>Minimize(&amp;N)</source>
            <translation>最小化(&amp;N)</translation>
        </message>
        <message>
            <source>About(&amp;A)</source>
            <translation>情報(&amp;A)</translation>
        </message>
        <message>
            <source>Resume(&amp;R)</source>
            <translation>元に戻す(&amp;R)</translation>
        </message>
        <message>
            <source>Exit(&amp;Q)</source>
            <translation>終了(&amp;Q)</translation>
        </message>
        <message>
            <source>Exit</source>
            <translation>終了</translation>
        </message>
        <message>
            <source>Do you want to exit </source>
            <translation>終了しますか </translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>はい</translation>
        </message>
        <message>
            <source>No</source>
            <translation>いいえ</translation>
        </message>
        <message>
            <source>The OS could not be shut down: %1</source>
            <translation>OS をシャットダウンできませんでした: %1</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>Tip</source>
            <translation>プロンプト</translation>
        </message>
        <message>
            <source>The application is running!</source>
            <translation>実行中のアプリケーション!</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be opened: %2</source>
            <translation>ロックファイル %1 を開けません: %2</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be locked: %2</source>
            <translation>ロックファイル %1 をロックできません: %2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>決定する</translation>
        </message>
    </context>
    <context>
        <name>SmartHomeMsg</name>
        <message>
            <source>Widget</source>
            <translation>ウィジェット</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>閉じる</translation>
        </message>
        <message>
            <source>Shutdown the OS Countdown:</source>
            <translation>OSシャットダウンまでのカウントダウン:</translation>
        </message>
        <message>
            <source>%1:%2:%3</source>
            <translation>%1:%2:%3</translation>
        </message>
    </context>
    <context>
        <name>Wizard</name>
        <message>
            <source>Wizard</source>
            <translation>ウィザード</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>監視モード:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通信ポート:</translation>
        </message>
        <message>
            <source>Number of Cells:</source>
            <translation>セル数:</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(入力範囲:1~99)</translation>
        </message>
        <message>
            <source>Setup Wizard</source>
            <translation>セットアップウィザード</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>単相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>単相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>This wizard is used to configure parameters of the communication and the number of cells, click Next to continue.</source>
            <translation>このウィザードでは通信パラメータとセル数を設定します。「次へ」をクリックして続行してください。</translation>
        </message>
        <message>
            <source>To set a specific function or parameters in detail, please click the button above the relevant section.</source>
            <translation>特定の機能やパラメータを詳しく設定するには、上部の該当するボタンをクリックしてください。</translation>
        </message>
        <message>
            <source>Communication protocols including single-phase serial protocol,three-phase serial protocol, our company single-phase USB protocol,our company three-phase USB protocol,Quorral single-phase USB protocol.</source>
            <translation>通信プロトコルには、単相シリアルプロトコル、三相シリアルプロトコル、当社単相USBプロトコル、当社三相USBプロトコル、Quorral単相USBプロトコルがあります。</translation>
        </message>
        <message>
            <source>For on-line machine, you need to set the number of batteries to get the total battery voltage section.</source>
            <translation>オンライン型UPSでは、バッテリー総電圧を求めるためにバッテリー数を設定する必要があります。</translation>
        </message>
    </context>
    <context>
        <name>data_thread</name>
        <message>
            <source>Log file %1 cannot be used (%2) and cannot be moved aside (%3); its rows wait.</source>
            <translation>ログファイル %1 は使用できません(%2)。退避もできません(%3)。記録は待機します。</translation>
        </message>
        <message>
            <source>Log file %1 cannot be used (%2); it was moved aside as %3 and a new file was started.</source>
            <translation>ログファイル %1 は使用できません(%2)。%3 として退避し、新しいファイルを作成しました。</translation>
        </message>
        <message>
            <source>Log row %1 dropped: %2 refuses it (%3).</source>
            <translation>ログ記録 %1 を破棄しました:%2 がこの記録を受け付けません(%3)。</translation>
        </message>
    </context>
    <context>
        <name>ShutDownSystem</name>
        <message>
            <source>the shutdown command could not be run (%1)</source>
            <translation>シャットダウンコマンドを実行できませんでした（%1）</translation>
        </message>
        <message>
            <source>the shutdown command did not finish within %1 s</source>
            <translation>シャットダウンコマンドが %1 秒以内に終了しませんでした</translation>
        </message>
        <message>
            <source>the shutdown command crashed</source>
            <translation>シャットダウンコマンドがクラッシュしました</translation>
        </message>
        <message>
            <source>the shutdown command exited with status %1</source>
            <translation>シャットダウンコマンドがステータス %1 で終了しました</translation>
        </message>
    </context>
    <context>
        <name>DataChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>DynamicChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>RTSingleGraphForm</name>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>C</source>
            <translation>℃</translation>
        </message>
        <message>
            <source>Hz</source>
            <translation>Hz</translation>
        </message>
    </context>
    <context>
        <name>RTThreeGraphForm</name>
        <message>
            <source>Input</source>
            <translation>入力</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>出力</translation>
        </message>
        <message>
            <source>Bypass</source>
            <translation>バイパス</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>負荷</translation>
        </message>
        <message>
            <source>Input Information</source>
            <translation>入力情報</translation>
        </message>
        <message>
            <source>Output Information</source>
            <translation>出力情報</translation>
        </message>
        <message>
            <source>Bypass Information</source>
            <translation>バイパス情報</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>負荷率</translation>
        </message>
    </context>
    <context>
        <name>RDSingleForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>通信なし</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>接続中</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通信成功</translation>
        </message>
        <message>
            <source>Communication Failure</source>
            <translation>通信失敗</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>切断中</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通信状態</translation>
        </message>
    </context>
    <context>
        <name>RDThreeForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>入力電圧</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>入力周波数</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>出力電圧</translation>
        </message>
        <message>
            <source>Load Percentage</source>
            <translation>負荷率</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>出力周波数</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>バイパス電圧</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>バイパス周波数</translation>
        </message>
    </context>
    <context>
        <name>RTStateForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>通信なし</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>接続中</translation>
        </message>
        <message>
            <source>Successful</source>
            <translation>成功</translation>
        </message>
        <message>
            <source>Failed</source>
            <translation>失敗</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>切断中</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>状態</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>アラーム</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通信状態</translation>
        </message>
        <message>
            <source>Battery Status</source>
            <translation>バッテリー状態</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>バイパスモード</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>バッテリーモード</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>商用電源モード</translation>
        </message>
        <message>
            <source>Battery Normal</source>
            <translation>バッテリー正常</translation>
        </message>
    </context>
    <context>
        <name>RateForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>装置情報</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>定格情報</translation>
        </message>
        <message>
            <source>Output Source</source>
            <translation>出力ソース</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>バッテリーモード</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>商用電源モード</translation>
        </message>
    </context>
    <context>
        <name>ThreeRateForm</name>
        <message>
            <source>Form</source>
            <translation>フォーム</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>装置情報</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>定格情報</translation>
        </message>
    </context>
</TS>
